#pragma once
// A burst of icons (coins, keys) that pop out around `_from` one after another and fly to `_to`;
// the callback comes when the first of them arrives, which is when the reward is counted in.
#include <functional>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/Frame/MinMaxValue.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIExplosion : public engine::Component {
public:
    void SetElementsCount(int count) { _elementsCount = count; }
    void SetFrom(engine::Transform* from) { _from.Reset(from); }
    void SetTo(engine::Transform* to) { _to.Reset(to); }
    void SetTemplate(const engine::Prefab& element) { _element = element; }
    float MaxDuration() const { return _duration.Max; }
    /// Starts the burst; `onFirstElementReach(number)` is called once, when the first icon arrives.
    void Explose(std::function<void(int)> onFirstElementReach, int number);
    static void Reflect(engine::TypeBuilder<UIExplosion>& t);

private:
    engine::Routine CorExplose(std::function<void(int)> onFirstElementReach, int number);

    engine::Prefab _element;
    engine::Ref<engine::Transform> _from;
    engine::Ref<engine::Transform> _to;
    MinMaxFloatValue _duration{0.6f, 0.9f};
    float _firstMoveduration = 0.3f;
    float _spawnRadius = 90;
    float _spawnDelay = 0.03f;
    engine::Ease _ease = engine::Ease::InOutSine;
    int _elementsCount = 8;
};

}  // namespace game

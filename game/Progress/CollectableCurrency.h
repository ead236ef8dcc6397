#pragma once
// A banknote or key pick-up: the hero's body touching it pays its amount at once, shows "+N" and
// remembers it for the level, so a replayed level does not offer it again.
#include <string>

#include "engine/core/Event.h"
#include "game/Progress/Collectable.h"
#include "game/Progress/CurrencyType.h"

namespace engine {
class Text;
}

namespace game {

class CollectableCurrency : public Collectable {
public:
    using CollectHandler = engine::Event<CurrencyType, int>;
    CollectHandler Collected;

    game::CurrencyType GetCurrencyType() const { return _currencyType; }
    int Count() const { return _count; }
    void Collect() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<CollectableCurrency>& t);

private:
    int _count = 10;
    game::CurrencyType _currencyType = game::CurrencyType::Banknote;
    engine::Ref<engine::Animator> _curencyAddedAnimator;
    engine::Ref<engine::Text> _textAmount;
};

}  // namespace game

#pragma once
// Slides an element in from an offset (and scales it to `_showScale`) on game time; Hide plays the
// slide backwards.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LocalBiasTween : public engine::Component {
public:
    void Show();
    void Hide();
    static void Reflect(engine::TypeBuilder<LocalBiasTween>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector3 _startBias{0};
    engine::Vector3 _hideScale{1};
    engine::Vector3 _showScale{1};
    float duration = 0.4f;
    bool _atStartPosition = false;
    bool _deactivateOnHide = false;
    engine::Vector3 _defaultPosition{0};
    engine::Vector3 _startPosition{0};
    engine::Sequence _aniamationTween;
};

}  // namespace game

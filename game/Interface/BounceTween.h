#pragma once
// Pops an element in: to 0, up past its size, then to its size, as one eased sequence built once;
// Hide plays it backwards.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BounceTween : public engine::Component {
public:
    void Show();
    void Hide();
    const engine::Sequence& Animation() const { return _bouncAnimationShow; }
    static void Reflect(engine::TypeBuilder<BounceTween>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ease _ease = engine::Ease::InOutCubic;
    float _targetScale = 1;
    float _bounceScale = 1.1f;
    float _bounceDuration = 0.5f;
    float _endScaleDuration = 0.25f;
    bool _hideOnAwake = false;
    bool _playOnAwake = false;
    bool _deactivateOnHide = false;
    engine::Sequence _bouncAnimationShow;
};

}  // namespace game

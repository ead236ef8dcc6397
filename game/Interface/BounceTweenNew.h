#pragma once
// Pops an element in past its size and settles, or swells a little and pops it out; each run is a
// fresh sequence, and a run in progress is cut off so two runs never fight over the scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BounceTweenNew : public engine::Component {
public:
    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }
    bool InProcess() const { return _inProcess; }
    static void Reflect(engine::TypeBuilder<BounceTweenNew>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vector3 _shownScale{1, 1, 1};
    engine::Ease _showEase = engine::Ease::InCubic;
    float _showDuration = 1;
    engine::Ease _hideEase = engine::Ease::InCubic;
    engine::Vector3 _hiddenScale{0, 0, 0};
    float _hideDuration = 1;
    float _bounceStrength = 1.2f;
    float _bounceDuration = 0.25f;
    bool _hideOnAwake = false;
    bool _deactivateOnHide = false;
    bool _isShown = false;
    bool _inProcess = false;
    engine::Sequence _sequence;
};

}  // namespace game

#pragma once
// Slides an element in from an offset and out again on real time, so menus keep moving while the game
// is paused or slowed. Panels built of several sliding parts drive a set of these (ShowHideTweenPanel).
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/Frame/CustomBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class UIMoveTween : public CustomBehaviour {
public:
    void EarlyStart() override;
    void LateStart() override;
    /// Plays in when hidden, or again from the offset when `emmidiete`.
    void Show(bool emmidiete);
    void Hide();
    float Duratuin() const { return duration; }
    bool IsShown() const { return _isShown; }
    /// Builds the sequences now (the start-up phases do it; tests and tools may call it).
    void Prepare();
    static void Reflect(engine::TypeBuilder<UIMoveTween>& t);

protected:
    void OnDestroy() override;

private:
    engine::Vector3 Position() const;
    engine::Ease _moveEase = engine::Ease::InOutSine;
    engine::Vector3 _startBias{0};
    engine::Vector3 _hideScale{1};
    engine::Vector3 _showScale{1};
    float duration = 0.35f;
    bool _local = false;
    bool _atStartPosition = false;
    bool _deactivateOnHide = false;
    bool _inintAfterStart = false;
    engine::Vector3 _defaultPosition{0};
    engine::Vector3 _startPosition{0};
    engine::Sequence _showAniamationTween;
    engine::Sequence _hideAniamationTween;
    bool _isShown = true;
    bool _prepared = false;
};

}  // namespace game

#pragma once
// A panel driven by its animator's states "Show", "Hide", "Show From Side" and "Hide To Side" (and the
// triggers "Show" and "Hide"). Created, it rests frozen on the first frame of "Show"; shown, it moves
// to `_centerPoint` and plays in; its side form (a panel peeking in from the edge, as the shop's
// carousel does) is entered only by ShowFromSide. Without an animator it still shows and hides
// logically (flag, events, actions).
#include "engine/core/Ref.h"
#include "game/Interface/ShowHidePanel.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class ShowHideAnimatedPanel : public ShowHidePanel {
public:
    /// Kept for scene data; nothing invokes it.
    ActionList WhenUpdate;

    void Show() override;
    void Hide() override;
    /// Jumps to the end of "Show" and raises Shown; the shown flag is left as it is.
    void ShowEmmidiete();
    /// Plays "Show From Side" and raises Shown; the shown flag is left as it is.
    void ShowFromSide();
    void HideToSideFromSide();
    void DeactivateInSide() { _inSide = false; }
    bool InSide() const { return _inSide; }

    static void Reflect(engine::TypeBuilder<ShowHideAnimatedPanel>& t);

protected:
    /// The creation step (subclasses call it first).
    void Awake() override;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _centerPoint;
    int _showHash = 0;
    int _hideHash = 0;
    bool _inSide = false;
};

}  // namespace game

#pragma once
#include "engine/core/Ref.h"
#include "game/Interface/InterfaceElement.h"

namespace game {

class CustomButton;

/// The start screen's bonus-level offer. Hidden until the controller shows it; its click asks for the
/// bonus advertisement. The offer's analytics event goes out once per button.
class BonusLevelButton : public InterfaceElement {
public:
    void Show();
    void DeatovateAnimator();
    engine::Animator* Animator() const { return _animator.Get(); }
    CustomButton* Button() const { return _customButton.Get(); }
    bool IsShown() const { return _shown; }

    static void Reflect(engine::TypeBuilder<BonusLevelButton>&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// The start screen goes when the level starts, and the offer with it.
    void OnLevelStarted();
    engine::Ref<CustomButton> _customButton;
    bool _rewardShown = false;
    bool _shown = false;
};

}  // namespace game

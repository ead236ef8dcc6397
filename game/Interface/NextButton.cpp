/*
 * Decides what the finish button does and brings it on screen. The win and loss handlers put the
 * fitting action into _actions, then ShowButton hands that list to the button, plays the entrance
 * and starts a countdown that rests the animator. Actions hold references and copies instead of
 * this component, and test them when pressed.
 */
#include "game/Interface/NextButton.h"
#include "game/Progress/CollectController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/CustomButton.h"
#include "game/Interface/ShowHidePanel.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void NextButton::Reflect(engine::TypeBuilder<NextButton>& t) {
    t.Base<InterfaceElement>()
        .Field("_customButton", &NextButton::_customButton)
        .Field("_openCasePanel", &NextButton::_openCasePanel)
        .Field("_rewardPanel", &NextButton::_rewardPanel)
        .Field("_saveActions", &NextButton::_saveActions)
        .Field("_winText", &NextButton::_winText)
        .Field("_loseText", &NextButton::_loseText)
        .Field("_icon", &NextButton::_icon)
        .Field("_winIcon", &NextButton::_winIcon)
        .Field("_loseIcon", &NextButton::_loseIcon)
        .ValidateLinks([](const NextButton& b, std::vector<std::string>& faults) {
            b._saveActions.Check("_saveActions", faults);
            // The panel is hidden by action name at run time, so a type without "Hide" is reported
            // when links are validated. Leaving the panel unset is allowed.
            if (b._rewardPanel && !ActionMethods::Has(b._rewardPanel.Get(), "Hide"))
                faults.push_back("_rewardPanel: " + b._rewardPanel->TypeName() + " has no action \"Hide\"");
        });
}

CustomButton* NextButton::Button() const {
    return _customButton.Get();
}

void NextButton::Start() {
    InterfaceElement::Start();
    // The base step must come first, as it finds the animator that is put to rest here.
    if (_animator) _animator->SetEnabled(false);
}

void NextButton::OnLevelWin() {
    engine::Ref<LevelController> level(Level());
    const ActionList save = _saveActions;
    auto next = [level, save] {
        // Saving comes before NextLevel, so the level's gains are written before the level
        // changes.
        save.Invoke();
        if (CollectController* collect = CollectController::Instance()) collect->Save();
        if (level) level->NextLevel();
    };
    // Show runs this method again, so the earlier actions are dropped; otherwise one press would
    // run both the old and the new.
    _actions.Clear();
    // Without a level manager the press only moves on, with no saving.
    if (!LevelManager::Instance()) {
        _actions.AddListener([level] {
            if (level) level->NextLevel();
        });
    } else if (ProgressObserver* progress = ProgressObserver::Instance();
               progress && progress->_keysCount > kKeysForCase && _openCasePanel) {
        engine::Ref<ShowHidePanel> casePanel = _openCasePanel;
        engine::Ref<engine::Component> reward = _rewardPanel;
        engine::Ref<NextButton> self(this);
        // This press neither saves nor changes the level. When Show is called later the key count
        // is tested again: 3 keys still lead to the case screen, while 2 or fewer lead to the next
        // level.
        _actions.AddListener([casePanel, reward, self] {
            if (casePanel) casePanel->Show();
            if (reward) ActionMethods::Call(reward.Get(), "Hide");
            if (self) self->Hide();
        });
    } else {
        _actions.AddListener(next);
    }
    ShowButton(_winText, _winIcon);
}

void NextButton::OnLevelFeild() {
    engine::Ref<LevelController> level(Level());
    const ActionList save = _saveActions;
    _actions.AddListener([level, save] {
        save.Invoke();
        if (CollectController* collect = CollectController::Instance()) collect->Save();
        if (level) level->RestartLevel();
    });
    ShowButton(_loseText, _loseIcon);
}

void NextButton::ShowButton(const std::string& label, const engine::Asset<engine::Sprite>& icon) {
    EnableAnimator();
    Trigger("Show");
    if (_customButton) _customButton->SetButton(_actions, label);
    if (_icon && icon) _icon->SetSprite(icon);
    _shown = true;
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
    // An earlier countdown must not cut off this entrance. If Show came at 0 and again at 0.6
    // seconds, the old one would stop the animator at 1.0, only 0.4 seconds into the second
    // entrance.
    StopCoroutine(_switchOff);
    if (gameObject()->ActiveInHierarchy()) _switchOff = StartCoroutine(CorSwitchOff());
}

engine::Routine NextButton::CorSwitchOff() {
    // The animator rests once the button has come in, so it costs nothing while the screen waits.
    co_await engine::WaitForSeconds(1.0f);
    if (_animator) _animator->SetEnabled(false);
}

void NextButton::Hide() {
    // A countdown still running would switch the animator off in the middle of the hide animation.
    StopCoroutine(_switchOff);
    EnableAnimator();
    Trigger("Hide");
    _shown = false;
}

}  // namespace game

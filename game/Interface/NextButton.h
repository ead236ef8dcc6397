#pragma once
// The finish screen's button. After a win it goes to the next level, or, with three keys or more,
// first opens the case screen (which shows this button again when it closes). After a loss it
// restarts the level. `_saveActions` run before the level changes (the collected banknotes are
// written there); `_winText` / `_loseText` relabel it ("NEXT", "RETRY") and `_winIcon` / `_loseIcon`
// change the picture of `_icon` (an arrow on, a circling arrow for another go) when given.
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/Interface/ActionList.h"
#include "game/Interface/InterfaceElement.h"

namespace engine {
class Image;
}

namespace game {

class CustomButton;
class ShowHidePanel;

class NextButton : public InterfaceElement {
public:
    static constexpr int kKeysForCase = 2;  // more than this opens the case screen first

    void OnLevelWin() override;
    void OnLevelFeild() override;
    /// Shows the button with the win's actions (the case screen calls it when it closes).
    void Show() { OnLevelWin(); }
    void Hide();
    /// Moves aside for the try-more offer.
    void MoveAtReward() { Trigger("MoveAtReward"); }
    bool IsShown() const { return _shown; }
    const ActionList& Actions() const { return _actions; }
    CustomButton* Button() const;

    static void Reflect(engine::TypeBuilder<NextButton>& t);

protected:
    void Start() override;

private:
    void ShowButton(const std::string& label, const engine::Asset<engine::Sprite>& icon);
    engine::Routine CorSwitchOff();

    engine::Ref<CustomButton> _customButton;
    engine::Ref<ShowHidePanel> _openCasePanel;
    engine::Ref<engine::Component> _rewardPanel;
    ActionList _saveActions;
    std::string _winText;
    std::string _loseText;
    engine::Ref<engine::Image> _icon;
    engine::Asset<engine::Sprite> _winIcon;
    engine::Asset<engine::Sprite> _loseIcon;
    ActionList _actions;
    engine::RoutineHandle _switchOff;
    bool _shown = false;
};

}  // namespace game

#pragma once
// Base of every modal panel (pause extras, rewards, shop, quests, daily bonus...). Show and Hide keep
// the shown flag, run the panel's extra actions, raise Shown / Hidden and write "PanelShown" /
// "PanelHidden" to the event log. A panel that `_hideOnBackgroundTap` registers as the current panel,
// which the back key or a tap on the background closes; one that `_showGamplayInterface` hides the
// level's gameplay layer while it is up. A canvas group on the panel takes touches only while shown,
// so a hidden panel never swallows taps meant for the level.
//
// Subclasses override Show / Hide and call the base first; CallShown / CallHidden raise the events
// alone for show forms that do not change the flag.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Interface/ActionList.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShowHidePanel : public engine::Component {
public:
    engine::Event<> Shown;
    engine::Event<> Hidden;
    /// Whether the panel counts as shown.
    bool IsShown = false;

    virtual void Show();
    virtual void Hide();

    static void Reflect(engine::TypeBuilder<ShowHidePanel>& t);

protected:
    ShowHidePanel() = default;
    void Awake() override;
    void CallShown();
    void CallHidden();
    /// Lets touches reach the panel only while it is shown (its canvas group, if any).
    void SyncRaycasts(bool blocks);

    ActionList _showAction;
    ActionList _hideAction;
    bool _hideOnBackgroundTap = true;
    bool _showGamplayInterface = true;
};

}  // namespace game

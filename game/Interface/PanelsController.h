#pragma once
// Keeps the one panel that the back key or a tap on the background closes. A newly registered panel
// can't be closed that way for its first half second of game time, so the tap that opened it (or a
// quick double tap) never closes it again at once; the wait stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShowHidePanel;

class PanelsController : public engine::Component {
public:
    static constexpr float kAllowDelay = 0.5f;

    static PanelsController* Instance() { return _instance.Get(); }

    /// Makes `panel` the current one (replacing, not hiding, the previous).
    void SetCurrentPanel(ShowHidePanel* panel);
    /// Hides the current panel once it may be hidden; true when a panel was hidden.
    bool HideCurrentPanel();
    /// Forgets the current panel.
    void RemoveCurrentPanel();
    ShowHidePanel* CurrentPanel() const;
    bool AllowedToHide() const { return _allowdToHide; }

    static void Reflect(engine::TypeBuilder<PanelsController>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CorAllow();

    static inline engine::Ref<PanelsController> _instance;
    engine::Ref<ShowHidePanel> _currentPanel;
    bool _allowdToHide = false;
    engine::RoutineHandle _allowRoutine;
};

}  // namespace game

#pragma once
// The level screen's gameplay layer (level label, pause, kill counter...). Modal panels hide it
// while they are up and announce it again when they go; elements that should step aside listen to
// Shown / Hidden. It answers the back key: the current panel closes; with none, the back key pauses
// a level in play and resumes a paused one, as players expect of the back key.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GameplayIneterface : public engine::Component {
public:
    static GameplayIneterface* Instance() { return _instance.Get(); }

    engine::Event<> Shown;
    engine::Event<> Hidden;
    engine::Event<> TutorialShown;
    engine::Event<> TutorialHidden;

    /// Raises Shown.
    void Show();
    /// Switches its own object on, then raises Hidden.
    void Hide();
    void ShowTutorial() { TutorialShown.Invoke(); }
    void HideTutorial() { TutorialHidden.Invoke(); }
    /// Asks the panels controller to hide the current panel (the background's tap action).
    void HideCurrentPanel();

    static void Reflect(engine::TypeBuilder<GameplayIneterface>& t);

protected:
    void Awake() override { _instance.Reset(this); }
    void Start() override;
    void OnDestroy() override;

private:
    void OnBackPressed();

    static inline engine::Ref<GameplayIneterface> _instance;
    /// The back key pauses and resumes a level in play when no panel is open.
    bool _backTogglesPause = true;
    bool _paused = false;
    engine::Ref<engine::Component> _observer;
};

}  // namespace game

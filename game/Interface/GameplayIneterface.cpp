/*
 * Links the back key, the open panel and the level's pause state. Start subscribes to all three
 * sources, and a back press goes to the current panel first, reaching the level only when no panel
 * is open. The pause flag follows the level's own events, so a pause begun elsewhere is also
 * resumed by the back key.
 */
#include "game/Interface/GameplayIneterface.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/BackButtonObserver.h"
#include "game/Interface/PanelsController.h"

namespace game {

void GameplayIneterface::Reflect(engine::TypeBuilder<GameplayIneterface>& t) {
    t.Field("_backTogglesPause", &GameplayIneterface::_backTogglesPause);
}

void GameplayIneterface::Start() {
    if (BackButtonObserver* back = BackButtonObserver::Instance()) {
        _observer.Reset(back);
        back->BackPressed.Subscribe(this, &GameplayIneterface::OnBackPressed);
    }
    if (LevelController* level = GameController::CurrentLevel()) {
        level->PauseOn.Subscribe(this, [this] { _paused = true; });
        level->PauseOff.Subscribe(this, [this] { _paused = false; });
    }
}

void GameplayIneterface::OnDestroy() {
    // The downcast holds because Start stores nothing but a BackButtonObserver in this reference.
    if (auto* back = static_cast<BackButtonObserver*>(_observer.Get()))
        back->BackPressed.Unsubscribe(this, &GameplayIneterface::OnBackPressed);
    // A newer instance may already have taken the slot in its Awake, so only the current owner
    // clears it.
    if (_instance.Get() == this) _instance.Reset();
}

void GameplayIneterface::Show() {
    Shown.Invoke();
}

void GameplayIneterface::Hide() {
    gameObject()->SetActive(true);
    Hidden.Invoke();
}

void GameplayIneterface::HideCurrentPanel() {
    if (PanelsController* pc = PanelsController::Instance()) pc->HideCurrentPanel();
}

void GameplayIneterface::OnBackPressed() {
    PanelsController* pc = PanelsController::Instance();
    if (pc && pc->CurrentPanel()) {
        // A panel just opened holds the back key for its first half second: it neither closes nor pauses.
        pc->HideCurrentPanel();
        return;
    }
    if (!_backTogglesPause) return;
    LevelController* level = GameController::CurrentLevel();
    // Pausing makes sense only between the level's start and its finish.
    if (!level || !level->LevelIsStarted || level->LevelIsFinished()) return;
    if (_paused)
        level->SetPauseOff();
    else
        level->SetPauseOn();
}

}  // namespace game

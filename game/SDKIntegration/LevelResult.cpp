/*
 * Turns a level controller's events into one analytics attempt. Start creates the sender for the
 * current level number and subscribes four handlers. The start handler forwards to the sender,
 * while the win, loss and restart handlers meet in Finish, which reports the result and then drops
 * the subscriptions.
 */
#include "game/SDKIntegration/LevelResult.h"

#include "engine/core/Log.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"

namespace game {

void LevelResult::Start() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        engine::Log::Info("Level started without LevelManager, game data will not be sent.");
        return;
    }
    LevelController* level = GameController::CurrentLevel();
    if (!level) {
        engine::Log::Warning("LevelResult on {0}: no level controller to report", gameObject()->Name());
        return;
    }
    // The sender exists before the handlers are subscribed, so an event that arrives at once finds
    // it.
    _levelResultSender = std::make_unique<LevelResultSender>(manager->CurrentLevel());
    _level.Reset(level);
    level->LevelStarted.Subscribe(this, &LevelResult::OnLevelStarted);
    level->LevelWin.Subscribe(this, &LevelResult::OnLevelWin);
    level->LevelFeild.Subscribe(this, &LevelResult::OnLevelFeild);
    level->LevelRestarted.Subscribe(this, &LevelResult::OnLevelRestarted);
}

void LevelResult::OnDestroy() {
    Unsubscribe();
}

void LevelResult::OnLevelStarted() {
    if (_levelResultSender) _levelResultSender->Start();
}

void LevelResult::OnLevelWin() {
    Finish(LevelFinishedResult::win);
}

void LevelResult::OnLevelFeild() {
    Finish(LevelFinishedResult::lose);
}

void LevelResult::OnLevelRestarted() {
    Finish(LevelFinishedResult::manual_restart);
}

// Whichever end event comes first decides the result; with the handlers detached, later events of
// this level no longer reach this component.
void LevelResult::Finish(LevelFinishedResult result) {
    if (_levelResultSender) _levelResultSender->Finish(result);
    // One attempt, one result: a restart after a loss is not a second finish.
    Unsubscribe();
}

// Runs after a result and again on destruction. The second run finds the reference empty and
// detaches nothing.
void LevelResult::Unsubscribe() {
    if (LevelController* level = _level.Get()) {
        level->LevelStarted.Unsubscribe(this, &LevelResult::OnLevelStarted);
        level->LevelWin.Unsubscribe(this, &LevelResult::OnLevelWin);
        level->LevelFeild.Unsubscribe(this, &LevelResult::OnLevelFeild);
        level->LevelRestarted.Unsubscribe(this, &LevelResult::OnLevelRestarted);
    }
    _level.Reset();
}

}  // namespace game

/*
 * Takes a level from its first touch to a single outcome and then to a reload or the next level.
 * Start subscribes to the input panel, the prison and, on a boss level, the bosses; the first tap
 * raises LevelStarted and only then are the heroes watched. The endings share _levelIsFinished:
 * each checks it on entry and sets it before raising LevelWin or LevelFeild, so the first to
 * arrive decides. Events go through Record ahead of their Invoke, which writes the log line and
 * passes the name to the sounds.
 */
#include "game/GameManager/LevelController.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/CameraControll/CameraController.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/Frame/RoutineSupport.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelManager.h"
#include "game/Inputs/InputPanel.h"
#include "game/Move/WebShooter.h"
#include "game/Progress/ProgressObserver.h"
#include "game/SDKIntegration/SdkFacade.h"
#include "game/TimeControll/TimeController.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"

namespace game {

namespace {
int ActiveBuildIndex() {
    engine::Scene* scene = engine::Runtime::Get().ActiveScene();
    return scene ? scene->BuildIndex() : -1;
}
}  // namespace

// Without a level manager the level is logged as 0, and without an active scene the scene as -1.
void LevelController::Record(const char* event) {
    const LevelManager* manager = LevelManager::Instance();
    engine::EventLog::Record(
        event, {{"scene", ActiveBuildIndex()}, {"level", manager ? manager->CurrentLevel() : 0}});
    GameSounds::LevelEvent(event);
}

void LevelController::Start() {
    GameSounds::LevelEvent("LevelLoaded");
    if (InputPanel* panel = InputPanel::Instance()) {
        _inputPanel.Reset(panel);
        panel->Tap.Subscribe(this, &LevelController::OnTap);
        panel->HoldTap.Subscribe(this, &LevelController::OnTap);
    }
    // The registry finds its prison in Awake, so that has to have run by now; otherwise no prison
    // is watched and breaking it wins nothing.
    if (GeneralObjects* general = GeneralObjects::Instance(); general && general->Prison()) {
        _prison.Reset(general->Prison());
        _prison->Destroyed.Subscribe(this, &LevelController::OnPrisonDestroyed);
    }
    if (BonusLevelController::CurrentIsBossLevel()) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Boss")) {
            StrongEnemy* boss = go->GetComponent<StrongEnemy>();
            if (!boss) {
                engine::Log::Warning("The boss {0} has no StrongEnemy and can't be watched", go->Name());
                // A skipped boss stays out of _bosses, so the win doesn't wait for it.
                continue;
            }
            boss->Died.Subscribe(this, &LevelController::OnBossDie);
            _bosses.emplace_back(boss);
        }
    }
}

void LevelController::OnDestroy() {
    UnsubscribeInputPanel();
    if (_prison) _prison->Destroyed.Unsubscribe(this, &LevelController::OnPrisonDestroyed);
    for (const auto& hero : _watchedHeroes)
        if (hero) hero->Died.Unsubscribe(this, &LevelController::OnPlayerDie);
    for (const auto& boss : _bosses)
        if (boss) boss->Died.Unsubscribe(this, &LevelController::OnBossDie);
}

void LevelController::OnTap(const InputData& /*inputData*/) {
    // Both events can arrive in the same frame; only the first touch starts the level.
    if (LevelIsStarted) return;
    Record("LevelStarted");
    LevelStarted.Invoke();
    // Set after the Invoke: subscribers of LevelStarted still read false.
    LevelIsStarted = true;
    GeneralObjects* general = GeneralObjects::Instance();
    if (general && general->PlayerController()) {
        // Read at the first touch rather than in Start, so heroes swapped in through SetSkin
        // before it are the ones watched. The registry subscribed to each when listing it, hence
        // earlier, which is the order OnPlayerDie relies on.
        for (game::PlayerController* hero : general->PlayerControllers()) {
            hero->Died.Subscribe(this, &LevelController::OnPlayerDie);
            _watchedHeroes.emplace_back(hero);
        }
    }
    UnsubscribeInputPanel();
}

void LevelController::UnsubscribeInputPanel() {
    if (InputPanel* panel = _inputPanel.Get()) {
        panel->Tap.Unsubscribe(this, &LevelController::OnTap);
        panel->HoldTap.Unsubscribe(this, &LevelController::OnTap);
    }
    // Emptied so that the later call from OnDestroy finds nothing to unsubscribe.
    _inputPanel.Reset();
}

void LevelController::OnPlayerDie(Unit* unit) {
    if (_levelIsFinished) return;
    unit->Died.Unsubscribe(this, &LevelController::OnPlayerDie);
    // The registry heard this death first and has already dropped the hero from its list.
    GeneralObjects* general = GeneralObjects::Instance();
    // With heroes A and B, A's death leaves B listed and the level goes on; B's death leaves the
    // list empty and loses it.
    if (general && !general->PlayerControllers().empty()) return;
    // Finished before anyone hears of it, so nothing a subscriber does can also win the level.
    _levelIsFinished = true;
    Record("LevelFeild");
    LevelFeild.Invoke();
    ResetTimeScale();
}

void LevelController::OnBossDie(Unit* unit) {
    if (_levelIsFinished) return;
    unit->Died.Unsubscribe(this, &LevelController::OnBossDie);
    // Bosses X and Y: X's death leaves Y and nothing more happens, Y's death empties the list and
    // wins. References to bosses already destroyed are swept out too, so they don't hold up the
    // win.
    std::erase_if(_bosses, [unit](const engine::Ref<StrongEnemy>& b) {
        return !b || static_cast<Unit*>(b.Get()) == unit;
    });
    if (!_bosses.empty()) return;
    _levelIsFinished = true;
    _levelIsWon = true;
    // Normal time is back before LevelWin is raised, so a time scale set by a subscriber stays;
    // OnPlayerDie resets after its event instead.
    ResetTimeScale();
    Record("LevelWin");
    LevelWin.Invoke();
}

void LevelController::OnPrisonDestroyed() {
    if (_levelIsFinished) return;
    if (GeneralObjects* general = GeneralObjects::Instance()) {
        CameraController* cam = general->CameraController();
        FinishGirl* girl = general->FinishGirl();
        if (cam && girl && girl->CameraTransform()) cam->SetTargetTransform(girl->CameraTransform());
    }
    _levelIsFinished = true;
    _levelIsWon = true;
    ResetTimeScale();
    Record("LevelWin");
    LevelWin.Invoke();
}

void LevelController::ResetTimeScale() {
    if (TimeController* tc = TimeController::Instance())
        tc->SetDefault();
    else
        engine::Time::SetTimeScale(1);  // a scene without a time controller plays at normal speed
}

void LevelController::ShowGameView() {
    Record("GameViewShown");
    GameViewShown.Invoke();
}

void LevelController::SetPauseOn() {
    if (TimeController* tc = TimeController::Instance())
        tc->MoveTo(0, 100);
    else
        engine::Time::SetTimeScale(0);
    Record("PauseOn");
    PauseOn.Invoke();
}

void LevelController::SetPauseOff() {
    // Back to the default scale, not to the one in force when the pause began.
    ResetTimeScale();
    Record("PauseOff");
    PauseOff.Invoke();
}

void LevelController::DefeetImmediate() {
    if (_levelIsFinished) {
        engine::Log::Error("Level alredy finished");
        return;
    }
    // Lifts a pause first, so PauseOff is heard before LevelFeild. The heroes are left alive; if
    // they die later, OnPlayerDie returns at the finished flag.
    SetPauseOff();
    _levelIsFinished = true;
    Record("LevelFeild");
    LevelFeild.Invoke();
}

void LevelController::RestartLevel() {
    RoutineSupport::StopAll();
    if (LevelManager* manager = LevelManager::Instance()) {
        // A bonus level is not a numbered level: its restart replays the same scene.
        if (BonusLevelController::CurrentIsBonusLevel())
            engine::Runtime::Get().LoadScene(ActiveBuildIndex());
        else
            manager->LoadLevel();
        ShowInterstitialIfDue(manager->CurrentLevel());
    } else {
        // Without a level manager the level scene runs alone: a restart reloads it.
        engine::Runtime::Get().LoadScene(ActiveBuildIndex());
    }
    Record("LevelRestarted");
    LevelRestarted.Invoke();
}

void LevelController::NextLevel() {
    RoutineSupport::StopAll();
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        RestartLevel();
        return;
    }
    // A bonus level leaves the level counter where it was; playing one schedules the next offer.
    if (!BonusLevelController::CurrentIsBonusLevel()) {
        // The step that moves the level counter, so it has to come before LoadLevel and before
        // CurrentLevel is read below.
        manager->SaveProgress();
    } else if (ProgressObserver* progress = ProgressObserver::Instance()) {
        progress->SetNextBonusLevel();
        progress->SetNextBonusLevelTip();
    }
    manager->LoadLevel();
    ProgressObserver::Save();
    ShowInterstitialIfDue(manager->CurrentLevel());
}

void LevelController::ShowInterstitialIfDue(int currentLevel) {
    // The first levels are played without interruption; from then on the interstitial covers the load.
    const GameSettings* settings = _gameSettings.Get();
    const int from = settings ? settings->LevelToShowInterstitioal : 2;
    // Strictly greater: with the fallback of 2, levels 1 and 2 pass without one and level 3 is the
    // first to show it.
    if (currentLevel > from) SdkFacade::ShowInterstitial();
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
    t.Field("_gameSettings", &LevelController::_gameSettings);
}

}  // namespace game

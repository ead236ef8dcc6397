/*
 * Decides whether the current level may offer a bonus level, and loads that level once its
 * advertisement reward arrives. Start checks the player's progress, then offers at once if an
 * advertisement is ready or waits for RewardLoaded. Offer shows the button and begins listening
 * for the reward; the button's click leads to ShowReward, and OnRewardReceived ends in
 * LoadBonusLevel. Two flags remember which reward events are subscribed, so that OnDestroy can
 * undo exactly those.
 */
#include "game/BonusLevel/BonusLevelController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/BonusLevel/BonusLevelButton.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"

namespace game {

void BonusLevelController::Awake() {
    _instance.Reset(this);
}

void BonusLevelController::Start() {
    if (_isBonusLevel) return;  // a bonus level offers no bonus
    if (engine::GameObject* start = engine::GameObject::Find(StartButtonName))
        _startButton.Reset(start->GetComponent<engine::Animator>());
    for (BonusLevelButton* button : engine::Runtime::Get().FindObjectsOfType<BonusLevelButton>()) {
        _bonusLevelButton.Reset(button);
        // One button is enough, so the first one found is used.
        break;
    }
    LevelManager* manager = LevelManager::Instance();
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!manager || !progress) return;
    // The offer opens at the stored level itself: with _nextBonesLevel 5, level 4 returns here
    // while levels 5 and 6 go on.
    if (manager->CurrentLevel() < progress->_nextBonesLevel) return;
    _bonusLevelAvilable = true;
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    if (rewards->BonusLevelAvilable && _bonusLevelButton) {
        Offer();
    } else if (!rewards->BonusLevelAvilable && (_startButton || _bonusLevelButton)) {
        // Our level screens have a bonus button but no start button: either is reason enough to wait
        // for an advertisement to load during the scene.
        rewards->RewardLoaded.Subscribe(this, &BonusLevelController::OnRewardLoaded);
        // Recorded so that OnDestroy knows to unsubscribe if the scene ends before an
        // advertisement loads.
        _listeningLoaded = true;
    }
}

void BonusLevelController::Offer() {
    const LevelManager* manager = LevelManager::Instance();
    engine::EventLog::Record("BonusLevelOffered", {{"level", manager ? manager->CurrentLevel() : 0}});
    if (BonusLevelButton* button = _bonusLevelButton.Get()) button->Show();
    if (engine::Animator* start = _startButton.Get()) start->SetEnabled(true);
    StartCoroutine(CorDeactivateButtonAnimators());
    // Offer can be reached from Start and from OnRewardLoaded; the flag keeps the handler from
    // being subscribed twice, which could handle one reward twice.
    if (!_listeningReward)
        if (RewardManager* rewards = RewardManager::Instance()) {
            rewards->RewardReceived.Subscribe(this, &BonusLevelController::OnRewardReceived);
            _listeningReward = true;
        }
}

void BonusLevelController::OnRewardLoaded() {
    if (!gameObject() || _isBossLevel || _isBonusLevel) return;
    // Unsubscribing comes before the level check, so the first load ends the waiting even when the
    // level is already under way and no offer follows.
    if (RewardManager* rewards = RewardManager::Instance()) {
        rewards->RewardLoaded.Unsubscribe(this, &BonusLevelController::OnRewardLoaded);
        _listeningLoaded = false;
    }
    // The offer belongs to the start screen: once the level is under way it waits for the next one
    // (a bonus level taken mid-level would leave that attempt without a result).
    if (LevelController* level = GameController::CurrentLevel(); level && level->LevelIsStarted) return;
    _bonusLevelAvilable = true;
    Offer();
}

// Runs as a coroutine begun by Offer: the start button's animator, enabled there, stays on for
// StartButtonAnimationTime seconds and is then switched off.
engine::Routine BonusLevelController::CorDeactivateButtonAnimators() {
    co_await engine::WaitForSeconds(StartButtonAnimationTime);
    DeactivateButtonAnimators();
}

void BonusLevelController::DeactivateButtonAnimators() {
    if (engine::Animator* start = _startButton.Get()) start->SetEnabled(false);
}

void BonusLevelController::ShowReward() {
    // The answer is not awaited: the reward arrives through the reward manager, or never (closed early).
    if (!RewardManager::ShowRewarded(AdRewardType::bonus_level))
        engine::Log::Info("No advertisement is ready for the bonus level yet");
}

void BonusLevelController::OnRewardReceived(AdRewardType type) {
    if (type != AdRewardType::bonus_level) return;  // another offer's reward is not ours
    if (RewardManager* rewards = RewardManager::Instance()) {
        // Dropped before the scene load, so a further reward can't start a second load. Rewards of
        // other types return earlier and leave the subscription in place.
        rewards->RewardReceived.Unsubscribe(this, &BonusLevelController::OnRewardReceived);
        _listeningReward = false;
    }
    LoadBonusLevel();
}

void BonusLevelController::LoadBonusLevel() {
    // Settings assigned to this controller win; the shared ones are the fallback.
    const GameSettings* settings = _gameSettings.Get() ? _gameSettings.Get() : GameSettings::Settings();
    if (!settings) {
        engine::Log::Error("No game settings: no bonus level to load");
        return;
    }
    const int index = settings->BonusLevels.Value();
    // Without a level manager the count is 0 and the upper bound goes unchecked. With 10 scenes,
    // index 9 passes and index 10 is refused, as is a negative index in either case.
    const int count = LevelManager::Instance() ? LevelManager::Instance()->SceneCount() : 0;
    if (index < 0 || (count > 0 && index >= count)) {
        engine::Log::Error(
            "The bonus level {0} is not in the build ({1} scenes): check GameSettings.BonusLevels", index,
            count);
        return;
    }
    engine::EventLog::Record("BonusLevelLoad", {{"scene", index}});
    engine::Runtime::Get().LoadScene(index);
}

void BonusLevelController::OnDestroy() {
    if (RewardManager* rewards = RewardManager::Instance()) {
        if (_listeningLoaded) rewards->RewardLoaded.Unsubscribe(this, &BonusLevelController::OnRewardLoaded);
        if (_listeningReward)
            rewards->RewardReceived.Unsubscribe(this, &BonusLevelController::OnRewardReceived);
    }
    // Cleared only while it still points here: if another controller has woken since and taken the
    // place, its registration must survive this one's destruction.
    if (_instance.Get() == this) _instance.Reset();
}

void BonusLevelController::Reflect(engine::TypeBuilder<BonusLevelController>& t) {
    t.Field("_gameSettings", &BonusLevelController::_gameSettings)
        .Field("_isBonusLevel", &BonusLevelController::_isBonusLevel)
        .Field("_isBossLevel", &BonusLevelController::_isBossLevel);
}

}  // namespace game

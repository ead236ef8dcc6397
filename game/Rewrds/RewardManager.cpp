/*
 * Stands between the advertising service and the game's offers. Start() subscribes to the service
 * after a short wait; from then on a load raises the offer flags, and a reward's placement number
 * is turned into an AdRewardType and passed on. ShowRewarded() goes the other way and, being
 * static, needs no instance. CallRewardLoaded() raises the same flags without word from the
 * service.
 */
#include "game/Rewrds/RewardManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/RewardedAds.h"

namespace game {

void RewardManager::Awake() {
    _instance.Reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void RewardManager::Start() {
    StartCoroutine(CorSubscribe());
}

engine::Routine RewardManager::CorSubscribe() {
    co_await engine::WaitForSeconds(0.2f);
    SubscribeOnRewards();
}

void RewardManager::SubscribeOnRewards() {
    // The method is public and also called by the delayed routine; whichever comes first
    // subscribes, and the other does nothing.
    if (_subscribed) return;
    _subscribed = true;
    engine::RewardedAds& ads = engine::RewardedAds::Current();
    ads.Loaded.Subscribe(this, &RewardManager::OnRewarderLoaded);
    ads.RewardReceived.Subscribe(this, &RewardManager::OnRewardReceived);
}

void RewardManager::SetAllAvailable() {
    // The flags go up before the event, so a listener that reads them in its handler finds them
    // set.
    ShopRewardAvilable = MultiplyRewardAvilable = CaseRewardAvilable = BonusLevelAvilable =
        MultiplyCradAvilable = true;
    RewardLoaded.Invoke();
}

void RewardManager::OnRewarderLoaded() {
    // Heard once per run; the flags stay up from then on.
    if (_loadedHeard) return;
    _loadedHeard = true;
    engine::RewardedAds::Current().Loaded.Unsubscribe(this, &RewardManager::OnRewarderLoaded);
    SetAllAvailable();
}

void RewardManager::CallRewardLoaded() {
    SetAllAvailable();
}

void RewardManager::OnRewardReceived(int placement) {
    const auto type = static_cast<AdRewardType>(placement);
    // FinishBanconteReward unsubscribes inside its handler, so the listener list can change during
    // this call.
    RewardReceived.Invoke(type);
    engine::Log::Info("Reward received: {0}", placement);
    engine::EventLog::Record("RewardReceived", {{"placement", placement}});
}

bool RewardManager::ShowRewarded(AdRewardType placement) {
    return engine::RewardedAds::Current().ShowRewarded(static_cast<int>(placement));
}

void RewardManager::OnDestroy() {
    if (_subscribed) {
        engine::RewardedAds& ads = engine::RewardedAds::Current();
        ads.Loaded.Unsubscribe(this, &RewardManager::OnRewarderLoaded);
        ads.RewardReceived.Unsubscribe(this, &RewardManager::OnRewardReceived);
    }
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

}  // namespace game

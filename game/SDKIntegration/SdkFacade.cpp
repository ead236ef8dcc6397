#include "game/SDKIntegration/SdkFacade.h"

#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"

namespace game {

namespace {
engine::AdPlacement Placement(AdRewardType type) {
    return {static_cast<int>(type), AdRewardTypeName(type)};
}
}  // namespace

bool SdkFacade::ShowRewarded(AdRewardType placement) {
    return engine::Sdk::Get().ShowRewarded(Placement(placement));
}

void SdkFacade::RaiseAdOffer(AdRewardType placement) {
    engine::Sdk::Get().RaiseAdOffer(Placement(placement));
}

void SdkFacade::ShowInterstitial() {
    engine::Sdk::Get().ShowInterstitial();
}

void SdkFacade::ShowBanner() {
    engine::Sdk::Get().ShowBanner();
}

bool SdkFacade::RewardedAvailable() {
    return engine::Sdk::Get().RewardedAvailable();
}

void SdkFacade::RaiseLevelStart(const std::string& levelName) {
    engine::Sdk::Get().RaiseLevelStart(levelName, true, "", "");
}

void SdkFacade::RaiseLevelFinished(const std::string& levelName, LevelFinishedResult result) {
    engine::Sdk::Get().RaiseLevelFinished(levelName, static_cast<int>(result), LevelFinishedResultName(result),
                                          "", "", "", {});
}

std::optional<AdRewardType> SdkFacade::PlacementOf(const engine::AdReward& reward) {
    auto type = AdRewardTypeFromName(reward.placement.name);
    if (!type) engine::Log::Warning("A reward for an unknown placement \"{0}\" is ignored", reward.placement.name);
    return type;
}

}  // namespace game

/*
 * Translates the game's enums into the plain numbers and strings that the SDK takes, and forwards
 * each call to the shared SDK object. It keeps no state of its own.
 */
#include "game/SDKIntegration/SdkFacade.h"

#include "engine/platform/Sdk.h"

namespace game {

namespace {
int Placement(AdRewardType type) {
    // The enumerator's numeric value is the placement id the SDK receives, so changing a value
    // changes the id. NamePlacements makes the reverse conversion.
    return static_cast<int>(type);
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
    return engine::Sdk::Get().IsRewardedAvailable();
}

void SdkFacade::RaiseLevelStart(const std::string& levelName) {
    engine::Sdk::Get().RaiseLevelStart(levelName, true, "", "");
}

void SdkFacade::RaiseLevelFinished(const std::string& levelName, LevelFinishedResult result) {
    // The result travels both as its number and as its name.
    engine::Sdk::Get().RaiseLevelFinished(levelName, static_cast<int>(result),
                                          LevelFinishedResultName(result), "", "", "", {});
}

void SdkFacade::NamePlacements() {
    engine::Sdk::SetPlacementNames([](int placement) -> std::string {
        // A negative number is not cast to a placement; it gets an empty name.
        if (placement < 0) return {};
        return AdRewardTypeName(static_cast<AdRewardType>(placement));
    });
}

}  // namespace game

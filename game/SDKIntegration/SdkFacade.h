#pragma once
// The game's calls into the publisher's SDK (engine::Sdk), in the game's own types: placements are
// AdRewardType, results LevelFinishedResult. Screens hear of loaded and earned rewards through the
// reward manager, never from here.
#include <optional>
#include <string>

#include "game/SDKIntegration/AdRewardType.h"
#include "game/SDKIntegration/LevelFinishedResult.h"

namespace engine {
struct AdReward;
}

namespace game {

class SdkFacade {
public:
    /// True when an advertisement was ready and is being shown; the reward comes back later.
    static bool ShowRewarded(AdRewardType placement);
    /// A rewarded offer of `placement` was put on screen.
    static void RaiseAdOffer(AdRewardType placement);
    static void ShowInterstitial();
    static void ShowBanner();
    static bool RewardedAvailable();
    static void RaiseLevelStart(const std::string& levelName);
    static void RaiseLevelFinished(const std::string& levelName, LevelFinishedResult result);
    /// The placement an earned reward names (by its name, as the SDK reports it); none for a
    /// placement the game does not know.
    static std::optional<AdRewardType> PlacementOf(const engine::AdReward& reward);
};

}  // namespace game

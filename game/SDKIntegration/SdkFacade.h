#pragma once
// The game's calls into the publisher's SDK (engine::Sdk), in the game's own types: placements are
// AdRewardType, results LevelFinishedResult. Screens hear of loaded and earned rewards through the
// reward manager, never from here.
#include <string>

#include "game/SDKIntegration/AdRewardType.h"
#include "game/SDKIntegration/LevelFinishedResult.h"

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
    /// Gives the SDK the placements' names (at type registration).
    static void NamePlacements();
};

}  // namespace game

#pragma once
// The seam to the publisher's advertising, attribution and analytics SDK. The game calls the facade
// operations below and listens to the two callbacks; a phone build puts the real SDK behind them.
// The rewarded part is RewardedAds (what the reward manager listens to); the SDK in use is also the
// RewardedAds service in use. Placements are the game's numbers; their names (what the SDK reports
// and analytics keep) come from the game through SetPlacementNames.
// Here two stand-ins exist: OfflineSdk (never has an advertisement, `--ads offline`) and DemoSdk
// (test advertisements drawn with the interface toolkit, `--ads demo`). Every event the game raises
// through the facade is also kept by Analytics, whichever SDK is in use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/RewardedAds.h"

namespace engine {

class Sdk : public RewardedAds {
public:
    /// The SDK in use (an OfflineSdk until one is set, or while the rewarded service in use is not an
    /// SDK).
    static Sdk& Get();
    /// Puts `sdk` in use, also as the rewarded service (null: back to offline). The previous one is
    /// destroyed.
    static void Use(std::unique_ptr<Sdk> sdk);
    /// How placement numbers are named (the game's table); unnamed placements are "placement_N".
    static void SetPlacementNames(std::function<std::string(int)> names);
    static std::string PlacementName(int placement);

    // ---- facade ----
    // IsRewardedAvailable(): whether a rewarded advertisement is loaded and could be shown now.
    /// Shows a rewarded advertisement for `placement`: true when one was ready and is being shown.
    /// The reward comes later through RewardReceived, with the same placement.
    bool ShowRewarded(int placement) final;
    /// An analytics event: a rewarded offer of `placement` was put on screen.
    void RaiseAdOffer(int placement);
    /// Shows an interstitial advertisement if the SDK has one; nothing is awaited.
    void ShowInterstitial();
    /// Shows the banner (again: nothing more happens).
    void ShowBanner();
    void RaiseLevelStart(const std::string& levelName, bool measureFrameRate, const std::string& skin,
                         const std::string& gameType);
    /// `result` is the game's number for the result, `resultName` its name on the wire.
    void RaiseLevelFinished(const std::string& levelName, int result, const std::string& resultName,
                            const std::string& reason, const std::string& enemy, const std::string& gameType,
                            const std::vector<float>& zoneTimes);

    // Callbacks (RewardedAds, raised on the main thread): Loaded, RewardReceived(placement).

    /// Whether an advertisement covers the screen now (stand-ins; the real SDK takes the screen away).
    virtual bool AdOnScreen() const { return false; }

protected:
    virtual bool DoShowRewarded(int placement) = 0;
    virtual void DoShowInterstitial() = 0;
    virtual void DoShowBanner() = 0;

private:
    std::map<std::string, double> _levelStarts;  // level name -> real time of its start event
};

/// No advertisement is ever ready; events go nowhere but to Analytics. The game stays fully playable.
class OfflineSdk final : public Sdk {
public:
    bool IsRewardedAvailable() const override { return false; }

protected:
    bool DoShowRewarded(int) override { return false; }
    void DoShowInterstitial() override {}
    void DoShowBanner() override {}
};

}  // namespace engine

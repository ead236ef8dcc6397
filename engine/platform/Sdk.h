#pragma once
// The seam to the publisher's advertising, attribution and analytics SDK. The game calls the facade
// operations below and listens to the two callbacks; a phone build puts the real SDK behind them.
// Here two stand-ins exist: OfflineSdk (never has an advertisement, `--ads offline`) and DemoSdk
// (test advertisements drawn with the interface toolkit, `--ads demo`). Every event the game raises
// through the facade is also kept by Analytics, whichever SDK is in use.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

/// A rewarded advertisement's placement: the game's number for it and the name the SDK reports it by.
struct AdPlacement {
    int id = 0;
    std::string name;
};

/// What the SDK hands back with an earned reward.
struct AdReward {
    std::string adUnit;
    std::string label;
    int amount = 0;
    std::string info;
    AdPlacement placement;
};

class Sdk {
public:
    virtual ~Sdk() = default;

    /// The SDK in use (an OfflineSdk until one is set).
    static Sdk& Get();
    /// Puts `sdk` in use (null: back to offline). The previous one is destroyed.
    static void Use(std::unique_ptr<Sdk> sdk);

    // ---- facade ----
    /// Whether a rewarded advertisement is loaded and could be shown now.
    virtual bool RewardedAvailable() const = 0;
    /// Shows a rewarded advertisement for `placement`: true when one was ready and is being shown.
    /// The reward comes later through RewardReceived, with the same placement.
    bool ShowRewarded(const AdPlacement& placement);
    /// An analytics event: a rewarded offer of `placement` was put on screen.
    void RaiseAdOffer(const AdPlacement& placement);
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

    // ---- callbacks (raised on the main thread) ----
    /// A rewarded advertisement has been loaded.
    Event<> RewardedLoaded;
    /// The player earned the reward of a rewarded advertisement.
    Event<const AdReward&> RewardReceived;

    /// Whether an advertisement covers the screen now (stand-ins; the real SDK takes the screen away).
    virtual bool AdOnScreen() const { return false; }

protected:
    virtual bool DoShowRewarded(const AdPlacement& placement) = 0;
    virtual void DoShowInterstitial() = 0;
    virtual void DoShowBanner() = 0;

private:
    std::map<std::string, double> _levelStarts;  // level name -> real time of its start event
};

/// No advertisement is ever ready; events go nowhere but to Analytics. The game stays fully playable.
class OfflineSdk final : public Sdk {
public:
    bool RewardedAvailable() const override { return false; }

protected:
    bool DoShowRewarded(const AdPlacement&) override { return false; }
    void DoShowInterstitial() override {}
    void DoShowBanner() override {}
};

}  // namespace engine

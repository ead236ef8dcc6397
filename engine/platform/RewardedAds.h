#pragma once
// The advertising service's rewarded advertisements, as the game sees them: whether one is ready,
// showing one for a placement, and two callbacks (an advertisement loaded; the reward was earned for a
// placement). Placements are the game's own numbers; the service hands back the one it was shown with.
//
// `Current()` is the service in use. Until a real one is installed it is `NoRewardedAds`, which never
// has an advertisement ready: offers stay hidden and nothing is ever paid by an advertisement.
// A demo service is meant to replace it by `Install` at start-up, before the first scene.
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    /// Raised when a rewarded advertisement has loaded (it may be shown from then on).
    Event<> Loaded;
    /// Raised with the placement when the player has watched the advertisement to the end.
    Event<int> RewardReceived;

    /// Whether an advertisement could be shown now.
    virtual bool IsRewardedAvailable() const = 0;
    /// Shows one for `placement`; false when none can be shown (nothing will be reported then).
    virtual bool ShowRewarded(int placement) = 0;

    /// The service in use (never null).
    static RewardedAds& Current();
    /// Makes `service` the one in use (null: back to NoRewardedAds).
    static void Install(std::unique_ptr<RewardedAds> service);
};

/// The stand-in until an advertising service is wired: never ready, never shows, never pays.
class NoRewardedAds final : public RewardedAds {
public:
    bool IsRewardedAvailable() const override { return false; }
    bool ShowRewarded(int) override { return false; }
};

}  // namespace engine

// Holds the rewarded advertisement service in use: the never-ready stand-in until one is installed,
// and the stand-in again if an empty service is installed, so there is always one to ask.
#include "engine/platform/RewardedAds.h"

namespace engine {

namespace {
std::unique_ptr<RewardedAds>& Slot() {
    static std::unique_ptr<RewardedAds> service = std::make_unique<NoRewardedAds>();
    return service;
}
}  // namespace

RewardedAds& RewardedAds::Current() {
    return *Slot();
}

void RewardedAds::Install(std::unique_ptr<RewardedAds> service) {
    Slot() = service ? std::move(service) : std::make_unique<NoRewardedAds>();
}

}  // namespace engine

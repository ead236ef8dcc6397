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

#include "engine/platform/Sdk.h"

#include "engine/platform/Analytics.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
double RealNow() {
    return Runtime::Current() ? Time::RealTimeExact() : 0.0;
}

std::unique_ptr<Sdk>& Current() {
    static std::unique_ptr<Sdk> sdk;
    return sdk;
}
}  // namespace

Sdk& Sdk::Get() {
    auto& sdk = Current();
    if (!sdk) sdk = std::make_unique<OfflineSdk>();
    return *sdk;
}

void Sdk::Use(std::unique_ptr<Sdk> sdk) {
    Current() = sdk ? std::move(sdk) : std::make_unique<OfflineSdk>();
}

bool Sdk::ShowRewarded(const AdPlacement& placement) {
    const bool shown = DoShowRewarded(placement);
    Analytics::Record("rewarded_show",
                      {{"placement", placement.name}, {"placementId", placement.id}, {"shown", shown}});
    return shown;
}

void Sdk::RaiseAdOffer(const AdPlacement& placement) {
    Analytics::Record("ad_offer", {{"placement", placement.name}, {"placementId", placement.id}});
}

void Sdk::ShowInterstitial() {
    Analytics::Record("interstitial_show", {});
    DoShowInterstitial();
}

void Sdk::ShowBanner() {
    Analytics::Record("banner_show", {});
    DoShowBanner();
}

void Sdk::RaiseLevelStart(const std::string& levelName, bool measureFrameRate, const std::string& skin,
                          const std::string& gameType) {
    _levelStarts[levelName] = RealNow();
    Analytics::Record("level_start", {{"level", levelName},
                                      {"measureFps", measureFrameRate},
                                      {"skin", skin},
                                      {"gameType", gameType}});
}

void Sdk::RaiseLevelFinished(const std::string& levelName, int result, const std::string& resultName,
                             const std::string& reason, const std::string& enemy, const std::string& gameType,
                             const std::vector<float>& zoneTimes) {
    // The playtime is the SDK's own measure: real seconds since the level's start event (pauses and
    // slow motion included); -1 when the level was never reported started.
    double playtime = -1;
    if (auto it = _levelStarts.find(levelName); it != _levelStarts.end()) {
        playtime = std::round((RealNow() - it->second) * 1000) / 1000;
        _levelStarts.erase(it);
    }
    Analytics::Record("level_finished", {{"level", levelName},
                                         {"result", resultName},
                                         {"resultId", result},
                                         {"reason", reason},
                                         {"enemy", enemy},
                                         {"gameType", gameType},
                                         {"zones", static_cast<int>(zoneTimes.size())},
                                         {"playtime", playtime}});
}

}  // namespace engine

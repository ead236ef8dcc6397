// The facade's shared work around each stand-in's own calls: every show, offer and level event becomes
// an analytics event with the placement's name ("placement_N" when the game gave none), and a level's
// playtime is real seconds since its start event, -1 when it never started.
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

std::function<std::string(int)>& Names() {
    static std::function<std::string(int)> names;
    return names;
}
}  // namespace

Sdk& Sdk::Get() {
    if (auto* sdk = dynamic_cast<Sdk*>(&RewardedAds::Current())) return *sdk;
    static OfflineSdk offline;
    return offline;
}

void Sdk::Use(std::unique_ptr<Sdk> sdk) {
    RewardedAds::Install(sdk ? std::move(sdk) : std::make_unique<OfflineSdk>());
}

void Sdk::SetPlacementNames(std::function<std::string(int)> names) {
    Names() = std::move(names);
}

std::string Sdk::PlacementName(int placement) {
    std::string name = Names() ? Names()(placement) : std::string();
    return name.empty() ? "placement_" + std::to_string(placement) : name;
}

bool Sdk::ShowRewarded(int placement) {
    const bool shown = DoShowRewarded(placement);
    Analytics::Record(
        "rewarded_show",
        {{"placement", PlacementName(placement)}, {"placementId", placement}, {"shown", shown}});
    return shown;
}

void Sdk::RaiseAdOffer(int placement) {
    Analytics::Record("ad_offer", {{"placement", PlacementName(placement)}, {"placementId", placement}});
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
    Analytics::Record(
        "level_start",
        {{"level", levelName}, {"measureFps", measureFrameRate}, {"skin", skin}, {"gameType", gameType}});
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

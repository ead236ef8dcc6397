// The SDK stand-ins as the game meets them: the demo's rewarded advertisement loads, shows a test
// advertisement, pays its placement only when watched to the end; interstitials close at once; the
// banner sits inside the safe area; the offline one never has anything. Every facade event is one
// line of the analytics file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSubsystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/DemoSdk.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"

using namespace engine;

namespace {

// Each test gets its own temporary data folder, a headless runtime and a DemoSdk installed as the
// current Sdk. Time passes only when a test ticks the runtime, so every wait below is an exact
// number of frames.
class SdkStandIn : public ::testing::Test {
protected:
    SdkStandIn() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-sdk-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `pattern` holds the real folder path only
        // after this call.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // The data folder is redirected before any subsystem is installed, so the analytics file
        // lands in the temporary folder.
        DataFolder::Set(_root);
        // Only placement 9 has a name; every other number gives an empty string, which the
        // analytics turn into "placement_31" for 31.
        Sdk::SetPlacementNames([](int p) { return p == 9 ? std::string("bonus_level") : std::string(); });
        auto sdk = std::make_unique<DemoSdk>();
        // Taken before the move, because Sdk::Use receives the ownership. The pointer is good only
        // while this SDK stays in use.
        demo = sdk.get();
        Sdk::Use(std::move(sdk));
        runtime.CreateScene("level");
        RunOptions options;
        options.headless = true;
        InstallSubsystems(runtime, options);
        DemoSdk::Install(runtime);
        demo->Loaded.Subscribe([this] { ++loaded; });
        demo->RewardReceived.Subscribe([this](int placement) { rewards.push_back(placement); });
    }
    ~SdkStandIn() override {
        // This body runs before the members are destroyed, so the runtime, `loaded` and `rewards`
        // still exist while the SDK, whose subscriptions capture `this`, is being replaced.
        Sdk::Use(nullptr);
        Sdk::SetPlacementNames({});
        ScreenMetrics::SetNotch(0, 0);
        DataFolder::UseDefault();
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 4.8 s gives 288 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
            runtime.Tick(1.0f / 60);
    }
    /// A finger press and release on the middle of `rect`, as a player taps it.
    void TapOn(RectTransform* rect) {
        ASSERT_NE(rect, nullptr);
        const auto c = rect->WorldCorners();
        // Corners 0 and 2 are diagonal opposites, bottom left and top right, so their average is
        // the centre.
        const Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        InputSubsystem::Current()->QueuePointer(PointerAction::Down, at);
        // Three frames pass between press and release, so the two arrive in different frames; the
        // wait after the release lets the click take effect.
        Seconds(0.05);
        InputSubsystem::Current()->QueuePointer(PointerAction::Up, at);
        Seconds(0.05);
    }
    void TapClose() {
        // Without a close button a null reaches TapOn, whose ASSERT fails the test but returns
        // only from that helper; the calling test runs on.
        TapOn(demo->CloseButton() ? demo->CloseButton()->GetComponent<RectTransform>() : nullptr);
    }
    // Parses each line on its own, so a line that is not complete JSON throws and fails the test.
    // A file that was never written gives an empty list.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(_root / Analytics::FileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::filesystem::path _root;
    Runtime runtime;
    DemoSdk* demo = nullptr;
    int loaded = 0;
    std::vector<int> rewards;
};

TEST_F(SdkStandIn, RewardedLoadsAfterASecondAndPaysItsPlacementWhenTheCountdownEnds) {
    Seconds(0.9);
    EXPECT_FALSE(demo->IsRewardedAvailable());
    EXPECT_FALSE(Sdk::Get().ShowRewarded(9)) << "nothing is loaded yet";
    // 54 frames and then 12 put the two checks at 0.9 s and 1.1 s, on either side of the
    // one-second load.
    Seconds(0.2);
    EXPECT_TRUE(demo->IsRewardedAvailable());
    EXPECT_EQ(loaded, 1);

    ASSERT_TRUE(Sdk::Get().ShowRewarded(9));
    EXPECT_TRUE(Sdk::Get().AdOnScreen());
    EXPECT_EQ(demo->ShowingNow(), DemoSdk::Showing::Rewarded);
    EXPECT_FALSE(demo->IsRewardedAvailable()) << "one advertisement, shown once";
    EXPECT_FALSE(Sdk::Get().ShowRewarded(9)) << "no second one over the first";
    Seconds(4.8);
    EXPECT_TRUE(rewards.empty()) << "the reward waits for the end of the countdown";
    // The checks at 4.8 s and 5.1 s after showing enclose the end of the five-second countdown.
    Seconds(0.3);
    EXPECT_EQ(rewards, std::vector<int>{9});
    EXPECT_FALSE(Sdk::Get().AdOnScreen());
    EXPECT_EQ(runtime.FindObjectsOfType<Button>().size(), 0u) << "the panel is gone";

    Seconds(1.1);
    EXPECT_TRUE(demo->IsRewardedAvailable()) << "the next one loads after each one shown";
    EXPECT_EQ(loaded, 2);
}

TEST_F(SdkStandIn, ClosingARewardedAdvertisementEarlyGrantsNothing) {
    Seconds(1.1);
    ASSERT_TRUE(Sdk::Get().ShowRewarded(9));
    Seconds(2);
    TapClose();
    EXPECT_FALSE(Sdk::Get().AdOnScreen());
    // Together with the two seconds already watched this passes the full countdown, so a timer
    // left running after the close would have paid by now.
    Seconds(5);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(demo->IsRewardedAvailable()) << "another can be watched";
}

TEST_F(SdkStandIn, TheCountdownRunsOnTheRealTimeClockWhileTheGameIsPaused) {
    Seconds(1.1);
    // Set only after the advertisement has loaded, so just the countdown runs with game time
    // standing still.
    Time::SetTimeScale(0);
    ASSERT_TRUE(Sdk::Get().ShowRewarded(9));
    Seconds(5.1);
    EXPECT_EQ(rewards, std::vector<int>{9});
    Time::SetTimeScale(1);
}

TEST_F(SdkStandIn, AnInterstitialClosesAtOnceAndPaysNothing) {
    Seconds(1.1);
    Sdk::Get().ShowInterstitial();
    ASSERT_EQ(demo->ShowingNow(), DemoSdk::Showing::Interstitial);
    // A rewarded advertisement has been loaded since the first second, so this refusal can only
    // come from the interstitial on screen.
    EXPECT_FALSE(Sdk::Get().ShowRewarded(9)) << "nothing over an advertisement on screen";
    Seconds(0.1);
    TapClose();
    EXPECT_FALSE(Sdk::Get().AdOnScreen());
    // Longer than a rewarded countdown, so a reward wrongly tied to the interstitial would show up
    // here.
    Seconds(6);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(demo->IsRewardedAvailable()) << "the loaded rewarded one is still there";
}

TEST_F(SdkStandIn, TheBannerIsOneStripAlongTheBottomOfTheSafeArea) {
    // The second value is the bottom inset, which the strip's lower edge must match below.
    ScreenMetrics::SetNotch(80, 60);
    Sdk::Get().ShowBanner();
    Sdk::Get().ShowBanner();
    Seconds(0.1);
    ASSERT_NE(demo->Banner(), nullptr);
    int strips = 0;
    RectTransform* strip = nullptr;
    for (auto* rect : runtime.FindObjectsOfType<RectTransform>())
        if (rect->gameObject()->Name() == "Strip") {
            strip = rect;
            ++strips;
        }
    EXPECT_EQ(strips, 1) << "shown twice, one banner";
    ASSERT_NE(strip, nullptr);
    const auto c = strip->WorldCorners();
    EXPECT_NEAR(c[0].y, 60, 0.5) << "clear of the bottom inset";
    EXPECT_NEAR(c[0].x, 0, 0.5);
    EXPECT_NEAR(c[2].x, ScreenMetrics::Width(), 0.5) << "the whole width";
    EXPECT_GT(c[2].y - c[0].y, 20) << "a strip one can see";
    EXPECT_LT(c[2].y, ScreenMetrics::Height() * 0.15f) << "and no more than a strip";
}

TEST_F(SdkStandIn, TheOfflineSdkNeverHasAnAdvertisementAndStillKeepsTheEvents) {
    // This replaces the DemoSdk that `demo` points to, so the pointer is cleared before anything
    // can use it.
    Sdk::Use(std::make_unique<OfflineSdk>());
    demo = nullptr;
    Seconds(2);
    EXPECT_FALSE(Sdk::Get().IsRewardedAvailable());
    EXPECT_FALSE(RewardedAds::Current().ShowRewarded(9)) << "the reward manager's path";
    Sdk::Get().ShowInterstitial();
    EXPECT_FALSE(Sdk::Get().AdOnScreen());
    const auto lines = Analytics();
    // Asking for availability writes no line, while both show calls write one although nothing
    // appeared.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "rewarded_show");
    EXPECT_EQ(lines[0]["placement"], "bonus_level");
    EXPECT_EQ(lines[0]["shown"], false);
    EXPECT_EQ(lines[1]["event"], "interstitial_show");
}

TEST_F(SdkStandIn, EveryFacadeEventIsOneAnalyticsLineAndOneEventLogLine) {
    EventLog::Capture events;
    Seconds(1.1);
    Sdk& sdk = Sdk::Get();
    sdk.RaiseAdOffer(9);
    sdk.RaiseAdOffer(31);
    sdk.RaiseLevelStart("level_4", true, "", "");
    Time::SetTimeScale(0);  // a pause: the playtime is real time all the same
    Seconds(3);
    Time::SetTimeScale(1);
    sdk.RaiseLevelFinished("level_4", 1, "lose", "", "", "", {});
    sdk.RaiseLevelFinished("level_9", 0, "win", "", "", "", {});
    const auto lines = Analytics();
    // Five raised events give five lines; the advertisement that finished loading in the first 1.1
    // s adds none.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "ad_offer");
    EXPECT_EQ(lines[0]["placement"], "bonus_level");
    EXPECT_EQ(lines[1]["placement"], "placement_31") << "a number without a name is still told apart";
    EXPECT_EQ(lines[2]["event"], "level_start");
    EXPECT_EQ(lines[2]["level"], "level_4");
    EXPECT_EQ(lines[3]["event"], "level_finished");
    EXPECT_EQ(lines[3]["result"], "lose");
    EXPECT_NEAR(lines[3]["playtime"].get<double>(), 3.0, 0.05);
    EXPECT_EQ(lines[4]["playtime"], -1) << "a level never started has no playtime";
    EXPECT_EQ(events.Count("Analytics"), 5);
}

TEST_F(SdkStandIn, AnAnalyticsFileThatCannotBeWrittenCostsOneErrorAndTheGameGoesOn) {
    std::filesystem::create_directories(_root / Analytics::FileName);  // a folder where the file should be
    LogCapture log;
    EventLog::Capture events;
    Sdk::Get().RaiseAdOffer(9);
    Sdk::Get().RaiseAdOffer(9);
    // Both writes fail but only the first is reported, while the event log still receives both
    // events.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(events.Count("Analytics"), 2);
}

}  // namespace

// The game's own content run in process, from the start scene, with the demo advertisements: the
// bonus offer from the scheduled level, its tip, the bonus scene a watched advertisement opens and the
// way back, interstitials after a level switch, and the level results analytics receives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DemoSdk.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "game/BonusLevel/BonusLevelButton.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/BonusLevel/TipBonusLevel.h"
#include "game/Daily/DailyBonusController.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Inputs/InputData.h"
#include "game/Inputs/InputPanel.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "scenarios/InProcessScene.h"

namespace {

namespace fs = std::filesystem;
using game::AdRewardType;

/// Where a run stands when the game starts: the stored level and the bonus schedule.
struct Saved {
    // The two schedule numbers of 100 lie far above the levels played here, so a test that leaves
    // them at 100 gets neither a bonus offer nor a tip.
    int level = 1;
    int nextBonus = 100;
    int nextTip = 100;
};

// Each launch is a whole run of the game on its own temporary data folder. Tests move time with
// Seconds, act through the game's singletons and the demo advertisements, and read the outcome
// from captured events and from the files the game writes.
class BonusLevelFlow : public ::testing::Test {
protected:
    // Runs also when an ASSERT ends a test early, so the process-wide data folder, Sdk and
    // progress do not leak into the next test.
    ~BonusLevelFlow() override { Stop(); }

    /// Starts the game on a data folder that holds `saved`.
    void Launch(const Saved& saved) {
        // Tests with a table of cases launch several times, so the previous run is taken down
        // before a new one is set up.
        Stop();
        // mkdtemp replaces the X's in place, which is why the pattern is a mutable string and is
        // copied to `_root` only afterwards.
        std::string pattern = (fs::temp_directory_path() / "ragline-bonus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // The folder and both saved files must be in place before the scene is made, because the
        // game starts there and takes its level and schedule from them.
        engine::DataFolder::Set(_root);
        std::ofstream(_root / "settings.json") << nlohmann::json{{"CurrentLevel", saved.level}}.dump();
        std::ofstream(_root / "Progress.json") << nlohmann::json{
            {"LastPlatrofrm", 1},
            {"_nextBonesLevel", saved.nextBonus},
            {"_nextBonusLevelTip", saved.nextTip}}.dump();
        auto sdk = std::make_unique<engine::DemoSdk>();
        // Sdk takes ownership on the next line. `demo` only observes the object, and Stop sets it
        // to null once the Sdk has been dropped.
        demo = sdk.get();
        engine::Sdk::Use(std::move(sdk));
        // Drops a progress instance left from earlier, so that the next one starts from the
        // Progress.json written above.
        game::ProgressObserver::Release();
        // Created before the scene, so that events sent while the first scene loads are counted
        // too.
        events = std::make_unique<engine::EventLog::Capture>();
        scene = std::make_unique<scenario::InProcessScene>(fs::path(RAGLINE_SOURCE_DIR) / "content");
        engine::DemoSdk::Install(scene->Runtime());
    }
    void Stop() {
        // The scene goes first, while the Sdk, the progress and the data folder it works with are
        // still there. The folder is deleted last, after the default one is back in use.
        scene.reset();
        events.reset();
        engine::Sdk::Use(nullptr);
        demo = nullptr;
        game::ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        if (!_root.empty()) {
            // With an error code remove_all reports a failure instead of throwing, which matters
            // because the destructor calls Stop.
            std::error_code ec;
            fs::remove_all(_root, ec);
        }
        _root.clear();
    }
    // Runs 60 frames for a second, rounded to the nearest frame: 0.2 gives 12 frames and 5.2 gives
    // 312.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            scene->Frame();
    }
    game::LevelController* Level() const { return game::GameController::CurrentLevel(); }
    engine::Scene* Active() const { return scene->Runtime().ActiveScene(); }
    // Reads the file anew on each call, one JSON object per line, and keeps the order in which the
    // events were written. A file that does not exist yet gives an empty list, so "no events"
    // needs no special case.
    std::vector<nlohmann::json> Analytics(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(_root / engine::Analytics::FileName);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["event"] == name) found.push_back(e);
        }
        return found;
    }
    /// The bonus level's offers (the shop's cards make offers of their own).
    std::vector<nlohmann::json> BonusOffers() const {
        std::vector<nlohmann::json> found;
        for (const auto& e : Analytics("ad_offer"))
            if (e["placement"] == "bonus_level") found.push_back(e);
        return found;
    }
    // Null both without a controller and when the controller has no button, as in a bonus level.
    // Ask again after a scene change, since a new scene has a new button.
    game::BonusLevelButton* Button() const {
        auto* c = game::BonusLevelController::Instance();
        return c ? c->Button() : nullptr;
    }

    fs::path _root;
    engine::LogCapture log;
    std::unique_ptr<engine::EventLog::Capture> events;
    std::unique_ptr<scenario::InProcessScene> scene;
    engine::DemoSdk* demo = nullptr;
};

TEST_F(BonusLevelFlow, TheOfferAppearsFromTheScheduledLevelOnceAnAdvertisementHasLoaded) {
    struct Case {
        int level;
        bool offered;
    };
    // With the offer scheduled for 7, level 6 is just too early, 7 is the first that qualifies,
    // and 8 shows that a later level still gets it.
    for (const Case c : {Case{6, false}, Case{7, true}, Case{8, true}}) {
        Launch({c.level, 7, 100});
        Seconds(0.5);
        ASSERT_EQ(Active()->Kind(), c.level == 5 ? "boss" : "regular");
        EXPECT_EQ(events->Count("BonusLevelOffered"), 0) << "level " << c.level << ": nothing loaded yet";
        // Two seconds after the start in all, by which time the demo advertisement has loaded.
        // Only now can a missing offer on level 6 be put down to the schedule.
        Seconds(1.5);
        EXPECT_EQ(events->Count("BonusLevelOffered"), c.offered ? 1 : 0) << "level " << c.level;
        ASSERT_NE(Button(), nullptr);
        EXPECT_EQ(Button()->IsShown(), c.offered) << "level " << c.level;
        EXPECT_EQ(BonusOffers().size(), c.offered ? 1u : 0u) << "level " << c.level;
    }
}

TEST_F(BonusLevelFlow, TheOfferEventGoesOutOncePerButton) {
    Launch({7, 7, 100});
    Seconds(2);
    ASSERT_NE(Button(), nullptr);
    // The button is already on show, so these calls must add nothing to the one offer counted
    // below.
    Button()->Show();
    Button()->Show();
    const auto offers = BonusOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]["placement"], "bonus_level");
    // A new scene has a new button: its first showing is an offer again.
    Level()->RestartLevel();
    Seconds(0.5);
    // Both scenes belong to the same launch and write to the same file, so the count is the first
    // offer plus the new one.
    EXPECT_EQ(BonusOffers().size(), 2u);
}

TEST_F(BonusLevelFlow, OnlyTheBonusPlacementsRewardOpensTheBonusLevelAndNextReturnsToTheSameNumber) {
    Launch({7, 7, 100});
    Seconds(2);
    const int levelScene = Active()->BuildIndex();
    ASSERT_TRUE(Button() && Button()->IsShown());

    // A reward of another placement, as the finish multiplier would get, is not the bonus offer's.
    game::RewardManager::Instance()->RewardReceived.Invoke(AdRewardType::more_money_finish);
    Seconds(0.2);
    EXPECT_EQ(Active()->BuildIndex(), levelScene);
    EXPECT_EQ(events->Count("BonusLevelLoad"), 0);

    // Closed early: nothing, and the offer stays.
    Button()->Button()->Actions().Invoke();
    // Invoking the button's actions stands in for a tap. The check proves that an advertisement
    // opened, so that closing it early tests something.
    ASSERT_TRUE(demo->AdOnScreen());
    Seconds(2);
    demo->Close();
    // Longer than the 5.2 seconds in which a watched advertisement leads to the bonus scene below,
    // so a late reward would show up here.
    Seconds(6);
    EXPECT_EQ(Active()->BuildIndex(), levelScene);
    EXPECT_TRUE(Button()->IsShown());

    // Watched to the end: a bonus scene, and the level counter where it was.
    Button()->Button()->Actions().Invoke();
    ASSERT_TRUE(demo->AdOnScreen());
    Seconds(5.2);
    ASSERT_EQ(Active()->Kind(), "bonus");
    EXPECT_TRUE(game::BonusLevelController::CurrentIsBonusLevel());
    EXPECT_EQ(game::LevelManager::Instance()->CurrentLevel(), 7);
    EXPECT_EQ(Button(), nullptr) << "a bonus level offers no bonus";

    // Leaving the bonus level through NextLevel must not count as a level won: the number stays 7
    // and the same scene opens again.
    Level()->NextLevel();
    Seconds(0.2);
    EXPECT_EQ(Active()->BuildIndex(), levelScene) << "back to level 7's scene";
    EXPECT_EQ(game::LevelManager::Instance()->CurrentLevel(), 7);
    const game::ProgressObserver* progress = game::ProgressObserver::Instance();
    // The next offer is set 3 to 5 levels ahead, so from level 7 any value from 10 to 12 is
    // accepted, while the tip has the fixed distance of 2 and lands on 9.
    EXPECT_GE(progress->_nextBonesLevel, 7 + 3);
    EXPECT_LE(progress->_nextBonesLevel, 7 + 5);
    EXPECT_EQ(progress->_nextBonusLevelTip, 7 + 2);
    EXPECT_FALSE(Button() && Button()->IsShown()) << "the next offer waits for its level";
}

TEST_F(BonusLevelFlow, ADismissedTipComesBackBonusLevelTipDelayLevelsLater) {
    // Level, offer and tip are all 9, so both the offer and its tip are due at once.
    Launch({9, 9, 9});
    Seconds(1.5);
    Level()
        ->RestartLevel();  // the tip looks at the offer when its scene starts: an advertisement is loaded now
    Seconds(0.5);
    auto tips = scene->Runtime().FindObjectsOfType<game::TipBonusLevel>();
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_FALSE(tips[0]->IsHidden());
    tips[0]->Hide();
    const int delay = game::GameSettings::Settings()->BonusLevelTipDelay;
    ASSERT_GT(delay, 0);
    const int again = 9 + delay;
    EXPECT_EQ(game::ProgressObserver::Instance()->_nextBonusLevelTip, again);
    // No frame runs between Hide and this read, so the new number must have been written by Hide
    // itself.
    std::ifstream in(_root / "Progress.json");
    EXPECT_EQ(nlohmann::json::parse(in)["_nextBonusLevelTip"], again) << "saved at once";

    struct Case {
        int level;
        bool shown;
    };
    // The delay is above 0, so both levels are at least 9 and the offer is due in each. Only the
    // tip's own schedule, one level short or just reached, makes the difference.
    for (const Case c : {Case{again - 1, false}, Case{again, true}}) {
        Launch({c.level, 9, again});
        Seconds(1.5);
        Level()->RestartLevel();
        Seconds(0.5);
        // The earlier pointers belonged to a runtime that Launch has destroyed, so the tips are
        // looked up again.
        tips = scene->Runtime().FindObjectsOfType<game::TipBonusLevel>();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(!tips[0]->IsHidden(), c.shown) << "level " << c.level;
    }
}

TEST_F(BonusLevelFlow, AnInterstitialCoversTheSwitchOnlyPastLevelTwo) {
    struct Case {
        int level;
        bool next;  // next after a win, else a restart
        int interstitials;
    };
    // What counts is the level being entered. Next from 1 enters 2 and shows nothing, next from 2
    // enters 3 and shows one; a restart keeps its number, so 2 shows nothing and 3 shows one.
    for (const Case c : {Case{1, true, 0}, Case{2, true, 1}, Case{2, false, 0}, Case{3, false, 1}}) {
        Launch({c.level, 100, 100});
        Seconds(0.3);
        if (c.next)
            Level()->NextLevel();
        else
            Level()->RestartLevel();
        Seconds(0.2);
        EXPECT_EQ(Analytics("interstitial_show").size(), static_cast<size_t>(c.interstitials))
            << "level " << c.level << (c.next ? " next" : " restart");
        EXPECT_EQ(demo->ShowingNow() == engine::DemoSdk::Showing::Interstitial, c.interstitials > 0);
    }
}

TEST_F(BonusLevelFlow, TheHomeButtonAfterAMinutesPauseReportsALossWithTheMinuteInside) {
    Launch({4, 100, 100});
    Seconds(0.5);
    // The tap starts the level, and the playtime with it. The half second on the start screen
    // before it is not part of the 61 expected below.
    game::InputPanel::Instance()->Tap.Invoke(game::InputData{});
    Seconds(1);
    Level()->SetPauseOn();
    // Sixty steps of one second each make the minute without running 3600 frames.
    for (int i = 0; i < 60; ++i)
        scene->Runtime().Tick(1.0f);
    Level()->DefeetImmediate();  // the pause screen's home button
    Seconds(0.1);
    Level()->RestartLevel();
    Seconds(0.5);

    const auto starts = Analytics("level_start");
    const auto finishes = Analytics("level_finished");
    // The restart after the loss must add neither a second start nor a second finish for level 4.
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u) << "the restart after the loss is the same attempt";
    EXPECT_EQ(starts[0]["level"], "level_4");
    EXPECT_EQ(finishes[0]["level"], "level_4");
    EXPECT_EQ(finishes[0]["result"], "lose");
    // A second of play and the minute paused: real time, which the pause does not stop.
    EXPECT_NEAR(finishes[0]["playtime"].get<double>(), 61.0, 0.05);
    EXPECT_TRUE(log.Contains("Level end: 4 Result: lose Playtime: 61.0"));
}

}  // namespace

namespace {

TEST_F(BonusLevelFlow, TheOfferLeavesWithTheStartScreenWhenTheLevelStarts) {
    Launch({7, 7, 100});
    Seconds(2);
    ASSERT_TRUE(Button() && Button()->IsShown());
    // Checks the size as well as the flag, as the button is hidden by scaling it down. It must
    // first be near full size for the later check to mean anything.
    EXPECT_GT(Button()->transform()->LocalScale().x, 0.9f);
    game::InputPanel::Instance()->Tap.Invoke(game::InputData{});
    // Gives the button time to finish shrinking before its scale is read.
    Seconds(1);
    EXPECT_FALSE(Button()->IsShown());
    EXPECT_LT(Button()->transform()->LocalScale().x, 0.01f) << "out of sight and out of reach";
}

}  // namespace

namespace {

TEST_F(BonusLevelFlow, AnAdvertisementLoadedAfterTheLevelStartedOffersNothingMidLevel) {
    Launch({7, 7, 100});
    Seconds(0.5);
    // Taps after half a second, when the offer test above finds nothing loaded yet, so the
    // advertisement arrives during play.
    game::InputPanel::Instance()->Tap.Invoke(game::InputData{});
    Seconds(1.5);
    // Without this check the test would also pass if no advertisement had loaded at all.
    ASSERT_TRUE(demo->IsRewardedAvailable());
    EXPECT_EQ(events->Count("BonusLevelOffered"), 0);
    EXPECT_FALSE(Button() && Button()->IsShown());
    // The next start screen has it.
    Level()->RestartLevel();
    Seconds(0.5);
    EXPECT_TRUE(Button() && Button()->IsShown());
}

}  // namespace

namespace {

// The daily bonus collected on one morning and again the next afternoon: the reminders are those of
// the second collection only, at noon of each of the fifteen days after it.
TEST_F(BonusLevelFlow, TheRemindersAfterTwoCollectionsAreTheSecondOnes) {
    engine::LocalTime morning{0, 60};
    // 8:00 UTC with an offset of 60 minutes is 9:00 local time, so noon of the first day is still
    // ahead.
    morning.utcTicks = 20'000 * engine::LocalTime::TicksPerDay + 8 * 3600 * engine::LocalTime::TicksPerSecond;
    double offset = 0;
    // The clock reads `offset` through a reference, so assigning to it later moves the time on
    // without running frames. It is set before Launch so that the game starts on this morning.
    engine::LocalClock::SetStart(morning, [&offset] { return offset; });
    Launch({2, 100, 100});  // the daily bonus is not part of level 1
    Seconds(0.5);
    game::DailyBonusController* daily = game::DailyBonusController::Instance();
    ASSERT_NE(daily, nullptr);
    daily->OnCollectBonus();
    std::ifstream first(_root / engine::FileNotificationService::FileName);
    EXPECT_EQ(nlohmann::json::parse(first)["notifications"].size(), 16u) << "noon today and the next fifteen";

    offset = 30 * 3600.0;  // the next day, 15:00 local
    daily->OnCollectBonus();
    std::ifstream second(_root / engine::FileNotificationService::FileName);
    const auto list = nlohmann::json::parse(second)["notifications"];
    // At 15:00 that day's noon has passed, so only the fifteen following days remain. Reminders
    // kept from the first collection would make the list longer.
    ASSERT_EQ(list.size(), 15u);
    // Counted from midnight of the first day: two days and twelve hours lead to noon of the day
    // after the second collection. Entry i lies i days later.
    const engine::LocalTime dayAfter = morning.LocalMidnight().AddSeconds(2 * 86400.0 + 12 * 3600.0);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]["time"], engine::LocalClock::FormatRoundTrip(dayAfter.AddSeconds(i * 86400.0)))
            << i;
    // The clock is process-wide and its function refers to the local `offset`, so it is reset
    // before that variable goes out of scope.
    engine::LocalClock::ClearStart();
}

}  // namespace

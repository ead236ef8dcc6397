// The level screen as a player goes through it, in the game's own content: the start scene, the level
// manager and the shared interface template. A win shows the completed title and the next button,
// which loads the next level; a loss shows the failed title and a retry, which plays the level again;
// a boss level has no level label and its strip marks the boss as the current step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Bot/AutoplayBot.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Units/PlayerController.h"
#include "scenarios/InProcessScene.h"

namespace {

namespace fs = std::filesystem;

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ragline_screens_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        engine::DataFolder::Set(_dir / "data");
    }
    void TearDown() override {
        _run.reset();
        game::LevelManager::SetLaunchLevel(0);
        engine::DataFolder::UseDefault();
        fs::remove_all(_dir);
    }

    /// The start scene with `level` as a test launch (0: the stored level), optionally with the bot.
    void Start(int level, bool bot) {
        game::LevelManager::SetLaunchLevel(level);
        _run = std::make_unique<scenario::InProcessScene>(fs::path(RAGLINE_SOURCE_DIR) / "content");
        if (bot) game::AutoplayBot::Install(_run->Runtime());
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _run->Frame();
    }
    /// Runs frames until `done` holds; false when `seconds` of game time went by first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            _run->Frame();
        }
        return done();
    }
    /// A finger on the centre of `name`'s rectangle for a tenth of a second.
    void TapOn(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_TRUE(go) << name;
        const auto c = go->GetComponent<engine::RectTransform>()->WorldCorners();
        TapScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    void TapScreen(const engine::Vector2& screen) {
        auto* input = engine::InputSubsystem::Current();
        input->QueuePointer(engine::PointerAction::Down, screen);
        Frames(6);
        input->QueuePointer(engine::PointerAction::Up, screen);
        Frames(12);  // a touch counts as a tap once 0.2 s have gone by
    }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static std::string SpriteOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        if (!image) return "<none>";
        const std::string& path = image->GetSprite().Path();
        return fs::path(path).stem().string();
    }
    static float ScaleOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->transform()->LocalScale().x : -1;
    }
    int Index(const std::string& event, const std::string& key = "", const std::string& value = "",
              int after = -1) const {
        const auto& all = _events.Entries();
        for (int i = after + 1; i < static_cast<int>(all.size()); ++i) {
            if (all[i].event != event) continue;
            if (key.empty()) return i;
            const engine::EventValue* v = all[i].Find(key);
            if (v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == value) return i;
            if (v && std::holds_alternative<int64_t>(*v) && std::to_string(std::get<int64_t>(*v)) == value)
                return i;
        }
        return -1;
    }

    fs::path _dir;
    engine::EventLog::Capture _events;
    std::unique_ptr<scenario::InProcessScene> _run;
};

TEST_F(Screens, AWinShowsTheCompletedScreenAndItsNextButtonLoadsTheNextLevel) {
    Start(0, true);
    ASSERT_TRUE(RunUntil([&] { return Index("LevelWin") >= 0; }, 40)) << "the bot wins level 1";
    Frames(60);  // the finish screen has come in
    EXPECT_EQ(TextOf("FinishText"), "COMPLETED!");
    EXPECT_EQ(TextOf("NextLabel"), "NEXT");
    EXPECT_NE(SpriteOf("Banner"), "BannerLose") << "the gold banner of a win";
    ASSERT_TRUE(engine::GameObject::Find("Rays")) << "the rays behind the title are on";
    EXPECT_NEAR(ScaleOf("Next"), 1, 0.02f) << "the next button has popped in";
    EXPECT_NEAR(ScaleOf("PauseButton"), 0, 0.02f) << "the pause button has gone";
    EXPECT_NEAR(ScaleOf("KillCounter"), 0, 0.02f) << "the kill counter has gone";

    ASSERT_TRUE(RunUntil([&] { return Index("LevelLoad", "level", "2") >= 0; }, 10));
    const int win = Index("LevelWin");
    const int panel = Index("PanelShown", "name", "FinishPanel", win - 1);
    const int next = Index("PanelShown", "name", "NextButton", win - 1);
    const int click = Index("ButtonClicked", "name", "Next", win);
    const int load = Index("LevelLoad", "level", "2");
    EXPECT_LE(win, panel);
    EXPECT_LT(panel, next) << "the finish panel, then the next button";
    EXPECT_LT(next, click);
    EXPECT_LT(click, load) << "the level after is loaded by the next button";
    EXPECT_EQ(Index("LevelFeild"), -1);
}

TEST_F(Screens, ALossShowsTheFailedScreenAndItsRetryPlaysTheSameLevelAgain) {
    Start(2, false);
    Frames(60);
    TapScreen({270, 600});  // the first tap starts the level
    ASSERT_GE(Index("LevelStarted"), 0);
    for (game::PlayerController* hero : game::GeneralObjects::Instance()->PlayerControllers()) hero->Kill();
    ASSERT_TRUE(RunUntil([&] { return Index("LevelFeild") >= 0; }, 5));
    Frames(90);
    EXPECT_EQ(TextOf("FinishText"), "FAILED!");
    EXPECT_EQ(TextOf("NextLabel"), "RETRY");
    EXPECT_EQ(SpriteOf("Banner"), "BannerLose");
    EXPECT_NEAR(ScaleOf("Next"), 1, 0.02f);
    EXPECT_EQ(Index("LevelWin"), -1);

    const int loadsBefore = _events.Count("LevelLoad");
    TapOn("Next");
    const int click = Index("ButtonClicked", "name", "Next");
    ASSERT_GE(click, 0) << "the retry button took the tap";
    ASSERT_TRUE(RunUntil([&] { return _events.Count("LevelLoad") > loadsBefore; }, 2));
    const auto loads = _events.All("LevelLoad");
    EXPECT_EQ(std::get<int64_t>(*loads.back()->Find("level")), 2) << "the same level again";
    EXPECT_LT(Index("PanelShown", "name", "FinishPanel", Index("LevelFeild")), click);
}

TEST_F(Screens, TheLevelLabelAndTheBossStripFollowThePlaceInTheCycleOfFive) {
    struct Case {
        int level;
        const char* label;
        std::vector<std::string> marks;  // Mark1..Mark5
    };
    const std::vector<Case> cases = {
        {1, "LEVEL 1", {"MarkCurrent", "MarkTodo", "MarkTodo", "MarkTodo", "MarkBoss"}},
        {7, "LEVEL 7", {"MarkDone", "MarkCurrent", "MarkTodo", "MarkTodo", "MarkBoss"}},
        {9, "LEVEL 9", {"MarkDone", "MarkDone", "MarkDone", "MarkCurrent", "MarkBoss"}},
        {10, "BOSS FIGHT", {"MarkDone", "MarkDone", "MarkDone", "MarkDone", "MarkBossCurrent"}},
    };
    for (const Case& c : cases) {
        Start(c.level, false);
        EXPECT_EQ(TextOf("LevelNumber"), c.label) << "level " << c.level;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(SpriteOf("Mark" + std::to_string(i + 1)), c.marks[static_cast<size_t>(i)])
                << "level " << c.level << ", step " << i + 1;
        _run.reset();
    }
}

TEST_F(Screens, ABossLevelIsWonLikeAnyOtherAndTheNextButtonGoesOnPastTheBoss) {
    Start(5, true);
    EXPECT_EQ(TextOf("LevelNumber"), "BOSS FIGHT") << "a boss level is named for its fight, not its number";
    EXPECT_EQ(SpriteOf("BossIcon"), "BossMelee") << "the boss this scene holds";
    ASSERT_TRUE(RunUntil([&] { return Index("LevelWin") >= 0 || Index("LevelFeild") >= 0; }, 100));
    ASSERT_GE(Index("LevelWin"), 0) << "the bot beats the first boss";
    Frames(60);
    EXPECT_EQ(TextOf("FinishText"), "COMPLETED!");
    EXPECT_EQ(TextOf("NextLabel"), "NEXT");
    ASSERT_TRUE(RunUntil([&] { return Index("LevelLoad", "level", "6") >= 0; }, 10));
    EXPECT_LT(Index("ButtonClicked", "name", "Next", Index("LevelWin")), Index("LevelLoad", "level", "6"));
}

}  // namespace

namespace {

std::string FindProgressFile(const fs::path& root) {
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "Progress.json") return e.path().string();
    return {};
}

// The vibration toggle is a saved setting: the tap writes the progress record at once, and a later
// run starts with the setting as it was left.
TEST_F(Screens, TheVibrationToggleIsSavedAtOnceAndKeptForTheNextRun) {
    Start(0, false);
    Frames(30);
    _events.Clear();
    TapOn("VibrateButton");
    ASSERT_EQ(_events.Count("VibrationSet"), 1);
    const engine::EventEntry* set = _events.All("VibrationSet").front();
    EXPECT_FALSE(std::get<bool>(*set->Find("on")));
    bool savedThen = false;
    for (const engine::EventEntry* e : _events.All("SaveWritten"))
        savedThen |= e->frame == set->frame && std::get<std::string>(*e->Find("file")) == "Progress.json";
    EXPECT_TRUE(savedThen) << "the record is written in the frame of the tap";
    const std::string progress = FindProgressFile(_dir / "data");
    ASSERT_FALSE(progress.empty());
    {
        std::ifstream in(progress);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("\"Vibrate\": false"), std::string::npos) << text.substr(0, 400);
    }
    _run.reset();

    Start(0, false);
    Frames(30);
    _events.Clear();
    TapOn("VibrateButton");
    ASSERT_EQ(_events.Count("VibrationSet"), 1);
    EXPECT_TRUE(std::get<bool>(*_events.All("VibrationSet").front()->Find("on"))) << "it started off";
}

}  // namespace

// The level screen as a player goes through it, in the game's own content: the start scene, the level
// manager and the shared interface template. A win shows the completed title and the next button,
// which loads the next level; a loss shows the failed title and a retry, which plays the level again;
// a boss level has no level label and its strip marks the boss as the current step; a reward card's
// drop is multiplied once for a rewarded advertisement watched to its end.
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
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/platform/DemoSdk.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/Text.h"
#include "game/Daily/DailyBonusPanel.h"
#include "game/Bot/AutoplayBot.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Units/PlayerController.h"
#include "game/Finish/Prison.h"
#include "game/Interface/ShowHidePanel.h"
#include "game/Navigation/Arrow.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/FinishSkinPanel.h"
#include "game/Skins/SkinCard.h"
#include "engine/render/Camera.h"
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
        engine::Sdk::Use(nullptr);  // a test that set an SDK leaves the offline one
        game::LevelManager::SetLaunchLevel(0);
        engine::DataFolder::UseDefault();
        fs::remove_all(_dir);
    }

    /// The start scene with `level` as a test launch (0: the stored level), optionally with the bot.
    void Start(int level, bool bot, const std::function<void()>& beforeTheLevel = {}) {
        game::LevelManager::SetLaunchLevel(level);
        _run = std::make_unique<scenario::InProcessScene>(fs::path(RAGLINE_SOURCE_DIR) / "content");
        if (bot) game::AutoplayBot::Install(_run->Runtime());
        if (beforeTheLevel) beforeTheLevel();  // the start scene is up; the level comes next frame
        Frames(3);
    }
    /// Closes the daily bonus if it is up, as a player does before playing.
    void CloseDailyBonus() {
        if (game::DailyBonusPanel* daily = game::DailyBonusPanel::Instance(); daily && daily->Panel()->IsShown) {
            daily->HidePanel();
            Frames(30);
        }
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
    CloseDailyBonus();  // level 2 may open with it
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
        // A tick over each step already done, none over the others.
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::GameObject* mark = engine::GameObject::Find("Mark" + n);
            engine::Transform* tick = mark ? mark->transform()->Find("Tick" + n) : nullptr;
            ASSERT_TRUE(tick) << "step " << n;
            EXPECT_EQ(tick->gameObject()->ActiveSelf(), c.marks[static_cast<size_t>(i)] == "MarkDone")
                << "level " << c.level << ", step " << n;
        }
        _run.reset();
    }
}

// The label is narrow so that it stays clear of the corner buttons: a title longer than it is written
// smaller until it fits, on the narrowest phones too; a short one keeps its size.
TEST_F(Screens, ATitleWiderThanTheLabelIsWrittenSmallerToFit) {
    struct Case {
        int level;
        const char* title;
        bool smaller;
    };
    engine::ScreenMetrics::SetSize(720, 1600);
    for (const Case c : {Case{1, "LEVEL 1", false}, Case{5, "BOSS FIGHT", true}}) {
        Start(c.level, false);
        Frames(2);
        engine::GameObject* go = engine::GameObject::Find("LevelNumber");
        ASSERT_TRUE(go);
        auto* text = go->GetComponent<engine::Text>();
        ASSERT_EQ(text->GetText(), c.title);
        const float room = go->GetComponent<engine::RectTransform>()->Rect().width;
        EXPECT_LE(text->PreferredWidth(), room) << c.title << " fits its label";
        if (c.smaller)
            EXPECT_LT(text->FontSize(), 76) << c.title;
        else
            EXPECT_EQ(text->FontSize(), 76) << c.title;
        _run.reset();
    }
    engine::ScreenMetrics::SetSize(540, 960);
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

namespace {

// Before the first tap a hand taps a new spot of the screen every 2.5 s; the first tap ends it.
TEST_F(Screens, TheTapHintMovesEveryTwoAndAHalfSecondsUntilTheFirstTap) {
    Start(0, false);
    engine::GameObject* hint = engine::GameObject::Find("TapHint");
    ASSERT_TRUE(hint) << "the hint is up in the menu state";
    engine::Transform* handTransform = hint->transform()->Find("Hand");
    ASSERT_TRUE(handTransform);
    engine::GameObject* hand = handTransform->gameObject();
    const engine::Ref<engine::GameObject> handRef(hand);
    std::vector<engine::Vector3> spots{hand->transform()->Position()};
    std::vector<int64_t> moves;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Frames(1);
        const engine::Vector3 p = hand->transform()->Position();
        if (p != spots.back()) {
            spots.push_back(p);
            moves.push_back(frame);
        }
    }
    ASSERT_EQ(moves.size(), 2u) << "a new spot at 2.5 s and at 5 s";
    EXPECT_NEAR(moves[1] - moves[0], 150, 1) << "2.5 s apart";
    for (const engine::Vector3& p : spots) {
        EXPECT_GE(p.x, 540 - 540 / 1.3f - 0.5f);
        EXPECT_LE(p.x, 540 / 1.3f + 0.5f);
        EXPECT_GE(p.y, 960 - 960 / 1.3f - 0.5f);
        EXPECT_LE(p.y, 960 / 1.3f + 0.5f);
    }
    TapScreen({270, 600});
    ASSERT_GE(Index("LevelStarted"), 0);
    EXPECT_EQ(engine::GameObject::Find("TapHint"), nullptr) << "gone at the first tap";
    EXPECT_FALSE(handRef) << "the hand went with it";
}

// The quests hint (a hand tapping the quests button) stays until the quests panel has been opened
// once, stepping aside while the daily bonus is on the screen; once done it never comes back, also
// in a later run. All in the game's own level screen.
TEST_F(Screens, TheQuestsHintStaysUntilTheQuestsPanelIsOpenedOnceAndNeverReturns) {
    Start(0, false);
    Frames(30);
    engine::GameObject* hint = engine::GameObject::Find("QuestsHint");
    ASSERT_TRUE(hint) << "a fresh install shows the hint";
    const engine::Ref<engine::GameObject> hintRef(hint);
    ASSERT_TRUE(hint->ActiveInHierarchy());
    EXPECT_TRUE(hint->transform()->Parent() &&
                hint->transform()->Parent()->gameObject() == engine::GameObject::Find("QuestsButton"))
        << "it sits on the quests button and goes with it";
    game::DailyBonusPanel* daily = game::DailyBonusPanel::Instance();
    ASSERT_TRUE(daily && daily->Panel());
    auto* dailyPanel = daily->Panel();
    ASSERT_FALSE(dailyPanel->IsShown) << "no daily bonus due in the first level";
    dailyPanel->Show();
    Frames(2);
    EXPECT_FALSE(hint->ActiveSelf()) << "kept out of the way of the daily bonus";
    dailyPanel->Hide();
    Frames(2);
    EXPECT_TRUE(hint->ActiveSelf()) << "back once the daily bonus has closed";
    dailyPanel->Show();
    Frames(2);
    EXPECT_FALSE(hint->ActiveSelf());
    dailyPanel->Hide();
    Frames(40);
    ASSERT_TRUE(hint->ActiveSelf());
    ASSERT_FALSE(game::ProgressObserver::Instance()->TutorialCompleted);

    TapOn("QuestsButton");
    ASSERT_GE(Index("PanelShown", "name", "QuestsModal"), 0) << "the tap opened the quests panel";
    Frames(1);
    EXPECT_FALSE(hintRef) << "done once the panel has been opened";
    EXPECT_TRUE(game::ProgressObserver::Instance()->TutorialCompleted);
    {
        std::ifstream in(FindProgressFile(_dir / "data"));
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("\"TutorialCompleted\": true"), std::string::npos) << "saved at once";
    }
    _run.reset();

    Start(0, false);
    Frames(30);
    ASSERT_TRUE(game::ProgressObserver::Instance()->TutorialCompleted) << "read back from the file";
    EXPECT_TRUE(engine::GameObject::Find("QuestsButton")) << "the button is there";
    EXPECT_EQ(engine::GameObject::Find("QuestsHint"), nullptr) << "a later run never shows the hint";
}

// Once the level is under way the edge arrow hides while its target is on the screen (also close to an
// edge, where the badge would cover it); off the screen it sits on the nearest edge (or corner) of its
// area and points toward the target.
TEST_F(Screens, TheEdgeArrowSitsOnTheNearestEdgeAndPointsAtAnOffScreenTarget) {
    Start(0, false);
    Frames(30);
    TapScreen({270, 600});
    Frames(90);  // past the arrow's wake-up delay
    game::Arrow* arrow = game::Arrow::Instance();
    ASSERT_TRUE(arrow);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    engine::GameObject* target = engine::GameObject::Create("Target");
    arrow->SetTarget(target->transform());
    engine::Transform* badge = arrow->transform()->Find("Body");
    engine::GameObject* body = badge ? badge->gameObject() : nullptr;
    engine::Transform* mark = arrow->transform()->Find("Body/ArrowMark");
    ASSERT_TRUE(mark) << "the badge's mark";
    auto* bounds = arrow->transform()->Parent()->gameObject()->GetComponent<engine::RectTransform>();
    const auto box = bounds->WorldCorners();  // the safe area on the screen, in pixels
    const float half = arrow->GetComponent<engine::RectTransform>()->Rect().width / 2 *
                       arrow->transform()->LossyScale().x;
    struct Case {
        const char* name;
        engine::Vector2 screen;  // where the target is
        bool showing;
        float angle;  // the arrow's z rotation when it shows
        char edgeX, edgeY;  // 'L'/'R', 'B'/'T' or '-' for "at the target's own coordinate"
    };
    const std::vector<Case> cases = {
        {"on the screen", {270, 480}, false, 0, '-', '-'},
        {"on the screen by its right edge", {530, 480}, false, 0, '-', '-'},
        {"off the right", {900, 480}, true, -90, 'R', '-'},
        {"off the top", {270, 1600}, true, 0, '-', 'T'},
        {"below", {270, -500}, true, 180, '-', 'B'},
        {"off the left", {-400, 300}, true, 90, 'L', '-'},
        {"far down and left", {-2000, -2000}, true, 135, 'L', 'B'},
    };
    for (const Case& c : cases) {
        target->transform()->SetPosition(camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 15}));
        Frames(2);
        ASSERT_EQ(arrow->Showing(), c.showing) << c.name;
        if (!c.showing) continue;
        const engine::Vector3 at = arrow->transform()->Position();
        // The camera follows the hero: where the target is on the screen now.
        const engine::Vector3 now = camera->WorldToScreenPoint(target->transform()->Position());
        auto expect = [&](char edge, float actual, float own, float lo, float hi) {
            if (edge == '-') {
                EXPECT_NEAR(actual, own, 1.5f) << c.name;
            } else {
                EXPECT_NEAR(actual, edge == 'L' || edge == 'B' ? lo + half : hi - half, 1.5f) << c.name;
            }
        };
        expect(c.edgeX, at.x, now.x, box[0].x, box[2].x);
        expect(c.edgeY, at.y, now.y, box[0].y, box[2].y);
        float z = arrow->transform()->LocalEulerAngles().z;
        while (z > 180) z -= 360;
        while (z <= -180) z += 360;
        if (std::abs(c.angle) == 180) z = std::abs(z);
        EXPECT_NEAR(z, c.angle, 3) << c.name;
        // The badge shows with the arrow, and the mark inside it stays upright however it turns.
        ASSERT_TRUE(body) << c.name;
        EXPECT_TRUE(body->ActiveInHierarchy()) << c.name;
        float upright = mark->EulerAngles().z;
        while (upright > 180) upright -= 360;
        EXPECT_NEAR(upright, 0, 0.5f) << c.name;
    }
    target->transform()->SetPosition(camera->ScreenToWorldPoint({270, 480, 15}));
    Frames(2);
    EXPECT_FALSE(arrow->Showing());
    EXPECT_FALSE(body->ActiveInHierarchy()) << "the badge hides with the arrow";
}

// The mark in the arrow's badge says what the level's current objective is: the cage, a button that
// opens the way to it, or the boss.
TEST_F(Screens, TheEdgeArrowsMarkSaysWhatItPointsAt) {
    struct Case {
        int level;
        const char* target;
        const char* sprite;
    };
    for (const Case c : {Case{1, "the cage", "ArrowPrison"}, Case{3, "the door's button", "ArrowButton"},
                         Case{5, "the boss", "ArrowBoss"}}) {
        Start(c.level, false);
        Frames(2);
        game::Arrow* arrow = game::Arrow::Instance();
        ASSERT_TRUE(arrow && arrow->Target()) << c.target;
        engine::Transform* mark = arrow->transform()->Find("Body/ArrowMark");
        ASSERT_TRUE(mark) << c.target;
        const std::string& path = mark->gameObject()->GetComponent<engine::Image>()->GetSprite().Path();
        EXPECT_EQ(fs::path(path).stem().string(), c.sprite) << c.target << " (" << arrow->Target()->gameObject()->Name()
                                                            << ")";
        _run.reset();
    }
}

}  // namespace

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o, float slack = 0.5f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return {0, 0, -1, -1};
    const auto c = go->GetComponent<engine::RectTransform>()->WorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// Phones come in many shapes: on each the level screen keeps every element inside the safe area (clear
// of a notch), the top bar's pieces apart, and the finish screen's title above its button.
TEST_F(Screens, TheLevelScreenFitsTheSafeAreaOfEveryScreenShape) {
    struct Shape {
        int w, h;
        float notchTop, notchBottom;
    };
    for (const Shape s : {Shape{540, 960, 0, 0}, Shape{720, 1600, 0, 0}, Shape{1080, 2400, 110, 60},
                          Shape{900, 1200, 0, 0}, Shape{1200, 1600, 40, 0}}) {
        const std::string label = std::to_string(s.w) + "x" + std::to_string(s.h);
        _events.Clear();
        Start(0, false, [&] {
            engine::ScreenMetrics::SetSize(s.w, s.h);
            engine::ScreenMetrics::SetNotch(s.notchTop, s.notchBottom);
        });
        Frames(30);  // the level scene (and its safe area) comes up on this screen
        const Box safe{0, s.notchBottom, static_cast<float>(s.w), s.h - s.notchTop};
        const std::vector<std::string> menu = {"LevelNumber", "BossPanel", "VibrateButton", "TapToPlay"};
        for (const std::string& name : menu) {
            const Box b = ScreenBox(name);
            ASSERT_LT(b.x0, b.x1) << label << ": " << name << " is missing";
            EXPECT_TRUE(b.Inside(safe)) << label << ": " << name << " leaves the safe area";
        }
        EXPECT_FALSE(ScreenBox("LevelNumber").Overlaps(ScreenBox("VibrateButton")))
            << label << ": label " << ScreenBox("LevelNumber").x1 << " vibration " << ScreenBox("VibrateButton").x0;
        EXPECT_FALSE(ScreenBox("LevelNumber").Overlaps(ScreenBox("BossPanel"))) << label;
        EXPECT_GT(ScreenBox("LevelNumber").y0, ScreenBox("BossPanel").y1 - 1) << label << ": label above strip";

        TapScreen({static_cast<float>(s.w) / 2, static_cast<float>(s.h) * 0.6f});
        Frames(40);
        for (const std::string name : {"PauseButton", "KillCounter"}) {
            const Box b = ScreenBox(name);
            ASSERT_LT(b.x0, b.x1) << label << ": " << name << " is missing";
            EXPECT_TRUE(b.Inside(safe)) << label << ": " << name << " leaves the safe area";
        }
        EXPECT_FALSE(ScreenBox("PauseButton").Overlaps(ScreenBox("KillCounter"))) << label;
        EXPECT_FALSE(ScreenBox("LevelNumber").Overlaps(ScreenBox("KillCounter")))
            << label << ": label " << ScreenBox("LevelNumber").x1 << " kill counter " << ScreenBox("KillCounter").x0;
        EXPECT_FALSE(ScreenBox("LevelNumber").Overlaps(ScreenBox("PauseButton"))) << label;

        game::GeneralObjects::Instance()->Prison()->CheckGetDamage(1e6f);  // broken at one blow
        Frames(90);
        ASSERT_GE(Index("LevelWin"), 0) << label;
        EXPECT_EQ(TextOf("FinishText"), "COMPLETED!") << label;
        const Box title = ScreenBox("FinishText"), next = ScreenBox("Next");
        EXPECT_TRUE(title.Inside(safe)) << label;
        EXPECT_TRUE(next.Inside(safe)) << label;
        EXPECT_GT(title.y0, next.y1) << label << ": the title stands above the next button";
        _run.reset();
        engine::ScreenMetrics::SetNotch(0, 0);
        engine::ScreenMetrics::SetSize(540, 960);
    }
}

}  // namespace

namespace {

// The reward screen's card offers its drop multiplied while a rewarded advertisement is ready: a tap
// on the card plays the advertisement, and once it has run to its end the card's drop is added again
// multiplied (a drop of N becomes N + 3N held, up to what the skin needs), the card shows the
// multiplied number and the offer goes. A second tap while the advertisement runs asks for nothing more.
TEST_F(Screens, TheCardsOfferWatchedToItsEndAddsTheMultipliedDropOnceAndGoes) {
    auto demo = std::make_unique<engine::DemoSdk>();
    engine::DemoSdk* sdk = demo.get();
    engine::Sdk::Use(std::move(demo));
    Start(0, false, [&] { engine::DemoSdk::Install(_run->Runtime()); });
    Frames(90);  // the advertisement loads in a second
    CloseDailyBonus();
    TapScreen({270, 600});  // above the shop: the first tap starts the level
    ASSERT_GE(Index("LevelStarted"), 0);
    game::GeneralObjects::Instance()->Prison()->CheckGetDamage(1e6f);
    game::FinishSkinPanel* card = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (game::FinishSkinPanel* p : _run->Runtime().FindObjectsOfType<game::FinishSkinPanel>())
                if (p->OfferShown()) card = p;
            return card != nullptr;
        },
        10))
        << "a card of the won level offers its drop multiplied";
    const engine::Ref<game::FinishSkinPanel> cardRef(card);
    const int drop = card->RewardCards();
    ASSERT_GE(drop, 1);
    const std::string skin = game::SkinTypeName(card->Card()->SkinType);
    const int heldBefore = game::CardsCounter::Held(card->Card()->SkinType);
    Frames(60);  // the card has come in
    _events.Clear();

    const auto c = card->GetComponent<engine::RectTransform>()->WorldCorners();
    const engine::Vector2 centre((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    TapScreen(centre);
    ASSERT_EQ(sdk->ShowingNow(), engine::DemoSdk::Showing::Rewarded) << "the tap plays the advertisement";
    TapScreen(centre);  // again, while it runs
    Frames(120);
    ASSERT_EQ(sdk->ShowingNow(), engine::DemoSdk::Showing::Rewarded);
    EXPECT_EQ(_events.Count("CardsAdded"), 0) << "nothing is given before the advertisement has run";
    ASSERT_TRUE(RunUntil([&] { return sdk->ShowingNow() == engine::DemoSdk::Showing::None; },
                         engine::DemoSdk::AdSeconds));
    Frames(30);

    ASSERT_TRUE(cardRef) << "the reward screen is still up";
    EXPECT_EQ(card->RewardCards(), 3 * drop);
    EXPECT_EQ(_events.Count("CardsAdded"), 1) << "one multiplication for two taps";
    const auto added = _events.All("CardsAdded");
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(std::get<std::string>(*added.front()->Find("skin")), skin);
    const int full = card->Card()->CardsCount;
    EXPECT_EQ(game::CardsCounter::Held(card->Card()->SkinType), std::min(full, heldBefore + 3 * drop));
    EXPECT_FALSE(card->OfferShown()) << "the offer goes once used";
    EXPECT_TRUE(card->Rewarded());
}

}  // namespace

namespace {

// Pausing stops game time, so everything that moves on the pause has to move on real time: the
// pause button and the kill counter step aside, the pause panel and the vibration button come in;
// resuming brings play back as it was.
TEST_F(Screens, PauseAndResumeSwapThePlayElementsForThePausePanelWhileTheGameStandsStill) {
    Start(0, false);
    Frames(30);
    TapScreen({270, 600});  // above the shop
    Frames(40);
    struct Look {
        float pause, kills, vibrate;
        bool panel;
    };
    auto look = [&] {
        engine::GameObject* content = engine::GameObject::Find("PausePanel");
        engine::Transform* inner = content ? content->transform()->Find("Content") : nullptr;
        return Look{ScaleOf("PauseButton"), ScaleOf("KillCounter"), ScaleOf("VibrateButton"),
                    inner && inner->gameObject()->ActiveSelf()};
    };
    Look play = look();
    EXPECT_NEAR(play.pause, 1, 0.02f);
    EXPECT_NEAR(play.kills, 1, 0.02f);
    EXPECT_NEAR(play.vibrate, 0, 0.02f) << "the vibration button is a menu and pause control";
    EXPECT_FALSE(play.panel);

    TapOn("PauseButton");
    ASSERT_EQ(_events.Count("PauseOn"), 1);
    Frames(45);
    const Look paused = look();
    EXPECT_NEAR(paused.pause, 0, 0.02f);
    EXPECT_NEAR(paused.kills, 0, 0.02f);
    EXPECT_NEAR(paused.vibrate, 1, 0.02f);
    EXPECT_TRUE(paused.panel);

    TapOn("ResumeButton");
    ASSERT_EQ(_events.Count("PauseOff"), 1);
    Frames(45);
    play = look();
    EXPECT_NEAR(play.pause, 1, 0.02f);
    EXPECT_NEAR(play.kills, 1, 0.02f);
    EXPECT_NEAR(play.vibrate, 0, 0.02f);
}

}  // namespace

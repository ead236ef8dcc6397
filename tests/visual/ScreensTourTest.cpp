// A tour of the level screen in the window, as a player takes it: the menu state, play, the pause
// panel (pressed through while game time stands still, so its presses are real-time lines), resume,
// home (a loss), the failed screen and its retry; then a level the bot wins, whose completed screen
// stands until its next button is pressed, and a boss level's strip. Each capture is checked where
// the layout puts things: 1080 x 1920 canvas units, half that in pixels on the 540 x 960 window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Picture.h"
#include "VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

Color Hex(unsigned rgb) {
    return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1);
}
// The interface's own colours (scripts/interface_content.py).
const Color kInk = Hex(0x23264f);       // outlines, icons on light buttons, the pause title
const Color kGreen = Hex(0x3cbc4d);     // resume, next and retry (the middle of their gradient)
const Color kOrange = Hex(0xf89932);    // home
const Color kVibrate = Hex(0x4b58e4);   // the vibration button
const Color kCard = Hex(0xf4f5fd);      // the pause card

struct Box {
    int x0, y0, x1, y1;  // pixels, y from the top
};

/// The share of the box's pixels within `tolerance` of `colour`.
float Share(const visualtest::Picture& p, const Box& b, const Color& colour, float tolerance = 0.16f) {
    int near = 0, all = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x, ++all) near += visualtest::Distance(p.Pixel(x, y), colour) < tolerance;
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
}

class ScreensTour : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Installed()) GTEST_SKIP() << "Xvfb is not installed: the visual tests need it";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
        out = fs::temp_directory_path() / ("ragline_tour_" + std::to_string(::getpid()));
        fs::remove_all(out);
        fs::create_directories(out);
    }
    void TearDown() override {
        if (const char* keep = std::getenv("RAGLINE_KEEP_VISUAL_OUTPUT"); keep && *keep == '1') {
            std::printf("tour captures kept in %s\n", out.string().c_str());
            return;
        }
        std::error_code ec;
        fs::remove_all(out, ec);
    }
    /// Runs the game in the window on a level screen free of the daily bonus and advertisements.
    int Run(const std::string& name, const std::string& args) {
        const fs::path data = out / (name + "-data");
        fs::create_directories(data);
        // Today's daily bonus is already collected and no advertisement is ever ready, so neither
        // covers the level screen.
        std::ofstream(data / "Daily Bonus.json")
            << R"({"LastCollectBonusDate": "2026-12-24T00:00:00.0000000+00:00", "CollectedBonuses": 0, )"
            << R"("PressetNum": 1, "Values": [150, 200, 2, 300, 3], "HasPresset": true})";
        const std::string cmd = std::string("'") + RAGLINE_BINARY +
                                "' --ads offline --clock 2026-12-24T10:00:00+00:00 --size 540x960 --data-dir '" +
                                data.string() + "' --events '" + (out / (name + ".jsonl")).string() +
                                "' --screenshot '" + (out / (name + ".png")).string() + "' " + args +
                                " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> all;
        std::ifstream in(out / (name + ".jsonl"));
        for (std::string line; std::getline(in, line);) all.push_back(nlohmann::json::parse(line));
        return all;
    }
    VirtualDisplay display;
    fs::path out;
};

// Touches on the 540 x 960 screen from its top-left corner, at wall-clock seconds.
struct Touch {
    double at;
    int x, y;
};

TEST_F(ScreensTour, EachScreenShowsWhatItShouldWhereTheLayoutPutsIt) {
    const std::vector<Touch> touches = {
        {0.80, 270, 560},  // the level: play starts
        {1.90, 55, 55},    // pause
        {2.75, 270, 480},  // resume
        {3.30, 55, 55},    // pause again
        {3.90, 270, 585},  // home: the level is given up
        {5.30, 270, 750},  // retry
    };
    {
        std::ofstream script(out / "tour-input.jsonl");
        for (const Touch& t : touches) {
            script << nlohmann::json{{"real", t.at}, {"action", "down"}, {"screen", {t.x, t.y}}}.dump() << "\n";
            script << nlohmann::json{{"real", t.at + 0.1}, {"action", "up"}, {"screen", {t.x, t.y}}}.dump() << "\n";
        }
    }
    const int menu = 45, play = 110, paused = 160, failed = 310, again = 350;
    ASSERT_EQ(Run("tour", "--level 7 --input '" + (out / "tour-input.jsonl").string() + "' --at-frame " +
                              std::to_string(menu) + "," + std::to_string(play) + "," + std::to_string(paused) +
                              "," + std::to_string(failed) + "," + std::to_string(again)),
              0);

    // The presses went where they were meant to, in order.
    std::vector<std::string> clicks, flow;
    for (const auto& e : Events("tour")) {
        if (e["event"] == "ButtonClicked") clicks.push_back(e["name"]);
        for (const char* name : {"LevelStarted", "PauseOn", "PauseOff", "LevelFeild", "LevelRestarted"})
            if (e["event"] == name) flow.push_back(name);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"PauseButton", "ResumeButton", "PauseButton", "HomeButton", "Next"}));
    EXPECT_EQ(flow, (std::vector<std::string>{"LevelStarted", "PauseOn", "PauseOff", "PauseOn", "PauseOff",
                                              "LevelFeild", "LevelRestarted"}));

    struct Check {
        const char* what;
        Box box;
        Color colour;
        float least, most;  // the share of the box near the colour
    };
    const Box pause{35, 35, 75, 75}, vibrate{450, 20, 470, 90}, label{140, 25, 400, 75}, hint{70, 800, 470, 860},
        counter{508, 42, 520, 68};  // the right end of the kill counter, beside its number
    const std::vector<std::pair<int, std::vector<Check>>> shots = {
        {menu,
         {{"the level label's outline", label, kInk, 0.05f, 1},
          {"no kill counter before play", counter, Hex(0x364a78), 0, 0.1f},
          {"the vibration button", vibrate, kVibrate, 0.5f, 1},
          {"no pause button before play", pause, kInk, 0, 0.02f},
          {"the tap hint's words", hint, kInk, 0.05f, 1}}},
        {play,
         {{"the pause button's bars", pause, kInk, 0.15f, 1},
          {"the kill counter", counter, Hex(0x364a78), 0.4f, 1},
          {"no vibration button in play", vibrate, kVibrate, 0, 0.05f},
          {"the tap hint has gone", hint, kInk, 0, 0.01f}}},
        {paused,
         {{"the pause card", Box{90, 400, 110, 640}, kCard, 0.6f, 1},
          {"the resume button", Box{130, 445, 410, 460}, kGreen, 0.5f, 1},
          {"the home button", Box{130, 600, 410, 612}, kOrange, 0.5f, 1},
          {"the vibration button back", vibrate, kVibrate, 0.5f, 1},
          {"the pause button has stepped aside", pause, kInk, 0, 0.03f}}},
        {failed,
         {{"the retry button", Box{130, 715, 410, 725}, kGreen, 0.5f, 1},
          {"the failed title's outline", Box{140, 285, 400, 345}, kInk, 0.08f, 1},
          {"no pause button over the finish", pause, kInk, 0, 0.03f}}},
        {again,
         {{"the menu state again: the tap hint", hint, kInk, 0.05f, 1},
          {"the vibration button again", vibrate, kVibrate, 0.5f, 1}}},
    };
    for (const auto& [frame, checks] : shots) {
        visualtest::Picture p;
        const fs::path file = out / ("tour-" + std::to_string(frame) + ".png");
        ASSERT_TRUE(p.Load(file.string())) << file;
        ASSERT_EQ(p.w, 540);
        ASSERT_EQ(p.h, 960);
        for (const Check& c : checks) {
            const float share = Share(p, c.box, c.colour);
            EXPECT_GE(share, c.least) << "frame " << frame << ": " << c.what;
            EXPECT_LE(share, c.most) << "frame " << frame << ": " << c.what;
        }
    }
    // The failed screen's banner is the lose banner, not the gold of a win.
    visualtest::Picture loss;
    ASSERT_TRUE(loss.Load((out / ("tour-" + std::to_string(failed) + ".png")).string()));
    const Color banner = loss.Mean(70, 315, 3);
    EXPECT_GT(banner.r, 0.85f);
    EXPECT_LT(banner.b, 0.35f);
    EXPECT_LT(banner.g, 0.6f) << "orange-red, not gold";
}

// The bot wins level 1 in the window: the completed screen comes in and stands until the next button
// is pressed. Then a boss level before and after the first tap: the strip's four steps are done and
// the boss's mark is the current one.
TEST_F(ScreensTour, AWonLevelShowsItsCompletedScreenAndABossLevelItsStrip) {
    std::string frames;
    for (int f = 300; f <= 1020; f += 30) frames += (frames.empty() ? "" : ",") + std::to_string(f);
    ASSERT_EQ(Run("win", "--level 1 --autoplay --at-frame " + frames), 0);
    int won = -1, next = -1;
    for (const auto& e : Events("win")) {
        if (won < 0 && e["event"] == "LevelWin") won = e["frame"];
        if (won >= 0 && next < 0 && e["event"] == "ButtonClicked" && e["name"] == "Next") next = e["frame"];
    }
    ASSERT_GE(won, 0) << "the bot won level 1 within the capture";
    ASSERT_GT(next, won + 60) << "the completed screen stood for a second before the next button was pressed";
    const int shot = (won + 50 + 29) / 30 * 30;  // the first capture once the screen has come in
    ASSERT_LT(shot, next);
    visualtest::Picture win;
    ASSERT_TRUE(win.Load((out / ("win-" + std::to_string(shot) + ".png")).string())) << shot;
    const Color banner = win.Mean(270, 276, 3);  // above the title's letters
    EXPECT_GT(banner.r, 0.85f) << "the gold banner";
    EXPECT_GT(banner.g, 0.6f) << "gold, not the lose banner's orange-red";
    EXPECT_LT(banner.b, 0.35f);
    struct Check {
        const char* what;
        Box box;
        Color colour;
        float least, most;
    };
    const std::vector<Check> finish = {
        {"the completed title's outline", Box{140, 285, 400, 345}, kInk, 0.08f, 1},
        {"the next button", Box{130, 715, 410, 725}, kGreen, 0.5f, 1},
        {"no pause button over the finish", Box{35, 35, 75, 75}, kInk, 0, 0.03f},
    };
    for (const Check& c : finish) {
        const float share = Share(win, c.box, c.colour);
        EXPECT_GE(share, c.least) << c.what;
        EXPECT_LE(share, c.most) << c.what;
    }

    {
        std::ofstream script(out / "boss.jsonl");
        script << R"({"real": 0.8, "action": "down", "screen": [270, 560]})" << "\n"
               << R"({"real": 0.9, "action": "up", "screen": [270, 560]})" << "\n";
    }
    ASSERT_EQ(Run("boss", "--level 5 --input '" + (out / "boss.jsonl").string() + "' --at-frame 45,110"), 0);
    const Color done = Hex(0x49d35c), bossCurrent = Hex(0xc9253a);
    for (const int frame : {45, 110}) {
        visualtest::Picture p;
        ASSERT_TRUE(p.Load((out / ("boss-" + std::to_string(frame) + ".png")).string()));
        // The strip's marks sit 112 px down, at x 120, 180, 240 and 300 (a tick in the middle of each,
        // the mark's colour around it); the boss's mark at 375.
        for (const int x : {120, 180, 240, 300}) {
            EXPECT_GE(Share(p, Box{x - 14, 109, x - 11, 116}, done), 0.8f) << "frame " << frame << ": step at " << x;
            EXPECT_GE(Share(p, Box{x - 3, 108, x + 3, 118}, Hex(0xffffff)), 0.15f) << "frame " << frame << ": its tick";
        }
        // The boss's icon fills the middle of its mark: its ring shows the mark's colour.
        EXPECT_GE(Share(p, Box{350, 108, 352, 117}, bossCurrent), 0.8f) << "frame " << frame << ": the boss is current";
        EXPECT_GE(Share(p, Box{140, 25, 400, 75}, kInk), 0.05f) << "frame " << frame << ": the fight's title";
    }
}

}  // namespace

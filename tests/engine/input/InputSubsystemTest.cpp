/*
 * Drives whole frames through a Runtime and checks what game code reads from the static Input
 * getters. Pointer and key changes are queued on InputSubsystem or given to it as a script, and
 * take effect inside Tick. A probe component samples Input in its Update, while the subsystem logs
 * the applied events in memory and, when recording, in a file. Input, Time and RenderContext are
 * reached through statics, so runs must not overlap and the screen size has to be put back after a
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSubsystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The float nearest 1/60 is slightly above it, so 30 steps come to about 0.50000003 s. That is why
// an event at 0.5 s is due in frame 30 and not 31.
constexpr float kFrame = 1.0f / 60.0f;

// What game code saw of the pointer, frame by frame.
class PointerProbe : public Component {
public:
    struct Seen {
        int64_t frame;
        bool pressed, down, up;
        Vector3 position;
        bool operator==(const Seen&) const = default;
    };
    // One entry per Update, so for a probe created before the first tick, entry i belongs to frame
    // i + 1.
    std::vector<Seen> seen;

protected:
    void Update() override {
        seen.push_back({Time::FrameCount(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                        Input::GetMouseButtonUp(0), Input::MousePosition()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // Runs after the test body's locals, the Runtime included, are gone. The error_code overload
    // keeps remove from throwing, and a test that wrote no file is no error.
    void TearDown() override {
        RenderContext::SetScreenSize(540, 960);
        std::error_code ec;
        std::filesystem::remove(recordPath, ec);
    }
    // The process id keeps test processes running side by side from sharing a record file.
    std::string recordPath =
        (std::filesystem::temp_directory_path() / ("ragline_input_" + std::to_string(::getpid()) + ".jsonl"))
            .string();
};

std::string ReadAll(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

// A press and a release that arrive in the same frame become a press of one frame, and a move that
// comes after them waits its turn, so game code sees every tap in order.
TEST_F(InputTest, OneChangePerFrameKeepsTapsVisible) {
    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    // This tick fills entry 0 as frame 1, before any input. Then frame 2 applies the press at (10,
    // 20) and stops at the release, since only one button change fits in a frame. Frame 3 applies
    // the release and also the move behind it, which is no button change, so the release is seen
    // at (12, 22). Frame 4 has nothing left.
    rt.Tick(kFrame);
    input.QueuePointer(PointerAction::Down, {10, 20});
    input.QueuePointer(PointerAction::Up, {11, 21});
    input.QueuePointer(PointerAction::Move, {12, 22});
    rt.Tick(kFrame);
    rt.Tick(kFrame);
    rt.Tick(kFrame);
    ASSERT_EQ(probe->seen.size(), 4u);
    EXPECT_EQ(probe->seen[1], (PointerProbe::Seen{2, true, true, false, {10, 20, 0}}));
    EXPECT_EQ(probe->seen[2], (PointerProbe::Seen{3, false, false, true, {12, 22, 0}}));
    EXPECT_EQ(probe->seen[3], (PointerProbe::Seen{4, false, false, false, {12, 22, 0}}));
}

// The getters are static and can be called with no subsystem behind them, so they need a neutral
// answer: false, and the zero vector for the position.
TEST_F(InputTest, NoInputSubsystemReadsAsNoInput) {
    Runtime rt;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Input::MousePosition(), Vector3(0));
}

TEST_F(InputTest, BackKeyIsEscapeOrTheDeviceBackKey) {
    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    // Each key goes through press, hold and release in three ticks. The release leaves nothing
    // held, so the second key starts from the same state as the first.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Back}) {
        input.QueueKey(key, true);
        rt.Tick(kFrame);
        EXPECT_TRUE(Input::BackPressed());
        EXPECT_TRUE(Input::GetKey(key));
        rt.Tick(kFrame);
        EXPECT_FALSE(Input::BackPressed()) << "down only in its frame";
        EXPECT_TRUE(Input::GetKey(key));
        input.QueueKey(key, false);
        rt.Tick(kFrame);
        EXPECT_TRUE(Input::GetKeyUp(key));
        EXPECT_FALSE(Input::GetKey(key));
    }
}

// Script points are pixels on a 540x960 screen from the top-left; the game reads pixels of the real
// screen from the bottom-left.
TEST_F(InputTest, ScriptPointsScaleToTheRealScreen) {
    // Scale first, then flip y. On 720x1280 the factor is 4/3, so (135, 240) becomes (180, 320)
    // from the top-left, and 1280 - 320 gives y = 960 from the bottom-left.
    const struct {
        int w, h;
        Vector2 script, expected;
    } cases[] = {
        {540, 960, {0, 0}, {0, 960}},         {540, 960, {270, 480}, {270, 480}},
        {1080, 1920, {270, 480}, {540, 960}}, {1080, 1920, {540, 960}, {1080, 0}},
        {720, 1280, {135, 240}, {180, 960}},
    };
    for (const auto& c : cases) {
        RenderContext::SetScreenSize(c.w, c.h);
        Runtime rt;
        auto& input = rt.AddSubsystem<InputSubsystem>(rt);
        // Time 0 is already due in the first tick, so one tick is enough to see the press.
        input.SetScript({{0, PointerAction::Down, false, c.script, 0}});
        rt.Tick(kFrame);
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_NEAR(Input::MousePosition().x, c.expected.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(Input::MousePosition().y, c.expected.y, 1e-3f) << c.w << "x" << c.h;
        ASSERT_EQ(input.EventLog().size(), 1u);
        EXPECT_NEAR(input.EventLog()[0].screen.x, c.script.x, 1e-3f) << "the log keeps reference pixels";
        EXPECT_NEAR(input.EventLog()[0].screen.y, c.script.y, 1e-3f);
    }
}

TEST_F(InputTest, ScriptEventsFireAtTheirGameTimeAndWorldPointsGoThroughTheCamera) {
    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    input.SetScript({{0.5, PointerAction::Down, true, {0, 0}, 0}, {1.0, PointerAction::Up, true, {2, 3}, 0}});
    // The frame limit ends the loop if the event never fires, so a failure shows up in the checks
    // below instead of hanging the test.
    while (!Input::GetMouseButtonDown(0) && rt.GetTime().frameCount < 100)
        rt.Tick(kFrame);
    EXPECT_EQ(rt.GetTime().frameCount, 30) << "the first frame at or past 0.5 s";
    // The world origin lies straight ahead of the camera, so it lands in the middle of the 540x960
    // screen.
    EXPECT_NEAR(Input::MousePosition().x, 270, 1e-3f);
    EXPECT_NEAR(Input::MousePosition().y, 480, 1e-3f);

    // With the camera now in front of (2, 3, 0), that point projects to the middle again; a point
    // projected when the script was set would land off-centre.
    camGo->transform()->SetPosition({2, 3, -10});  // the camera at the moment of the event counts
    while (!Input::GetMouseButtonUp(0) && rt.GetTime().frameCount < 100)
        rt.Tick(kFrame);
    EXPECT_EQ(rt.GetTime().frameCount, 60);
    const Vector3 expected = cam->WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(Input::MousePosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(Input::MousePosition().y, expected.y, 1e-3f);
    EXPECT_EQ(input.PendingScriptEvents(), 0u);
}

// A long session keeps a bounded window of applied events in memory, the newest last, while the
// record file still gets every one of them.
TEST_F(InputTest, TheInMemoryEventLogStaysBoundedWhileTheRecordGetsEverything) {
    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    std::string error;
    ASSERT_TRUE(input.StartRecording(recordPath, error)) << error;
    // Three windows' worth of events exceeds the limit of two checked below, so the test passes
    // only if the log really drops old entries.
    const int frames = static_cast<int>(3 * InputSubsystem::kEventLogKeep);
    size_t largest = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        // Press and release alternate, so every frame holds exactly one real button change and
        // nothing is left waiting in the queue. The last event therefore belongs to the last
        // frame.
        input.QueuePointer(frame % 2 ? PointerAction::Down : PointerAction::Up,
                           Vector2(static_cast<float>(frame % 500), 100.0f));
        rt.Tick(kFrame);
        largest = std::max(largest, input.EventLog().size());
    }
    input.StopRecording();
    EXPECT_LE(largest, 2 * InputSubsystem::kEventLogKeep);
    ASSERT_GE(input.EventLog().size(), InputSubsystem::kEventLogKeep);
    EXPECT_EQ(input.EventLog().back().frame, rt.GetTime().frameCount) << "the newest event is kept";
    EXPECT_EQ(input.EventLog().back().action, frames % 2 ? PointerAction::Down : PointerAction::Up);
    const std::string recorded = ReadAll(recordPath);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), frames) << "one recorded line per event";
}

// Live input recorded to a file and replayed as a script in a fresh run gives the same event log and
// the same pointer state in every frame.
TEST_F(InputTest, RecordedInputReplaysToTheSameEventLog) {
    std::vector<AppliedInputEvent> liveLog;
    std::vector<PointerProbe::Seen> liveSeen;
    {
        // This scope ends the live run before the replay builds its own Runtime; the log and the
        // probe's entries are copied out because they go away with it.
        Runtime rt;
        auto& input = rt.AddSubsystem<InputSubsystem>(rt);
        std::string error;
        ASSERT_TRUE(input.StartRecording(recordPath, error)) << error;
        auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
        for (int frame = 1; frame <= 90; ++frame) {
            const Vector2 p(3.3f * static_cast<float>(frame), 900.0f - 7.7f * static_cast<float>(frame));
            if (frame % 3 == 0) input.QueuePointer(PointerAction::Move, p);
            if (frame == 5 || frame == 40) input.QueuePointer(PointerAction::Down, p);
            if (frame == 20) input.QueuePointer(PointerAction::Up, p);
            // With one button change per frame, this tap spreads out: the release applies in frame
            // 60, the press in 61 and the second release in 62. The record must hold those applied
            // times, not the queueing time, for the replay to match.
            if (frame == 60) {  // a quick tap inside one frame, then a move
                input.QueuePointer(PointerAction::Up, p);
                input.QueuePointer(PointerAction::Down, p + Vector2(1, 1));
                input.QueuePointer(PointerAction::Up, p + Vector2(2, 2));
            }
            rt.Tick(kFrame);
        }
        input.StopRecording();
        liveLog = input.EventLog();
        liveSeen = probe->seen;
    }
    // At most 30 moves are queued over the 90 frames, so more than 30 entries means button changes
    // were logged too.
    ASSERT_GT(liveLog.size(), 30u);
    const std::string recorded = ReadAll(recordPath);
    EXPECT_NE(recorded.find(R"("action": "down")"), std::string::npos);

    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    std::string error;
    ASSERT_TRUE(input.LoadScript(recordPath, error)) << error;
    auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    // The same count and length of frames as the live run, since the log comparison includes frame
    // numbers and times.
    for (int frame = 1; frame <= 90; ++frame)
        rt.Tick(kFrame);
    EXPECT_EQ(input.EventLog(), liveLog);
    ASSERT_EQ(probe->seen.size(), liveSeen.size());
    for (size_t i = 0; i < liveSeen.size(); ++i) {
        EXPECT_EQ(probe->seen[i].pressed, liveSeen[i].pressed) << "frame " << i + 1;
        EXPECT_EQ(probe->seen[i].down, liveSeen[i].down) << "frame " << i + 1;
        EXPECT_EQ(probe->seen[i].up, liveSeen[i].up) << "frame " << i + 1;
        // Live points count y from the bottom and recorded ones from the top, so y is flipped on
        // the way out and back and may round. The button flags have no such slack.
        EXPECT_NEAR(probe->seen[i].position.x, liveSeen[i].position.x, 1e-3f) << "frame " << i + 1;
        EXPECT_NEAR(probe->seen[i].position.y, liveSeen[i].position.y, 1e-3f) << "frame " << i + 1;
    }
}

TEST_F(InputTest, InstallStopsTheRunOnABadScript) {
    {
        std::ofstream f(recordPath);
        f << "{\"at\": 0, \"action\": \"press\", \"screen\": [1, 2]}\n";
    }
    Runtime rt;
    RunOptions options;
    options.inputScript = recordPath;
    // The capture has to exist before Install, which logs the error while it reads the script.
    // Install then returns normally and asks the run to quit with code 2.
    LogCapture log;
    InputSubsystem::Install(rt, options);
    EXPECT_TRUE(rt.QuitRequested());
    EXPECT_EQ(rt.ExitCode(), 2);
    EXPECT_TRUE(log.Contains(":1: \"action\" must be", LogLevel::Error));
}

// A pause stops game time: a game-time line written for the pause panel never falls due, a real-time
// line does, at the first frame its wall clock reaches.
TEST_F(InputTest, RealTimeLinesFallDueWhileTheGameStandsStill) {
    Runtime rt;
    auto& input = rt.AddSubsystem<InputSubsystem>(rt);
    std::vector<ScriptedInputEvent> script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("{\"real\": 1.0, \"action\": \"down\", \"screen\": [100, 200]}\n"
                                   "{\"at\": 0.2, \"action\": \"move\", \"screen\": [10, 10]}\n"
                                   "{\"at\": 0.9, \"action\": \"up\", \"screen\": [10, 10]}\n",
                                   "tour.jsonl", script, error))
        << error;
    ASSERT_EQ(script.size(), 3u);
    // Parse groups by clock before sorting by time: the real-time line is first in the text but
    // comes last in the list.
    EXPECT_FALSE(script[0].realTime) << "game-time lines come first";
    EXPECT_TRUE(script[2].realTime);
    input.SetScript(script);
    for (int i = 0; i < 30; ++i)  // half a second, then the game pauses
        rt.Tick(kFrame);
    // Only game time stops here. Tick still adds kFrame to the wall clock, so 30 more frames bring
    // it to 1 s at frame 60 while game time stays at 0.5 s.
    Time::SetTimeScale(0);
    while (!Input::GetMouseButtonDown(0) && rt.GetTime().frameCount < 200)
        rt.Tick(kFrame);
    EXPECT_EQ(rt.GetTime().frameCount, 60) << "1 s of wall clock, though game time stood at 0.5 s";
    EXPECT_NEAR(rt.GetTime().gameTime, 0.5, 1e-4);
    EXPECT_NEAR(Input::MousePosition().x, 100, 1e-3f);
    // The script's y of 200 counts from the top: 960 - 200 = 760.
    EXPECT_NEAR(Input::MousePosition().y, 760, 1e-3f);
    // Two more seconds of wall clock must not release the 0.9 s line, which waits on game time.
    for (int i = 0; i < 120; ++i)
        rt.Tick(kFrame);
    EXPECT_EQ(input.PendingScriptEvents(), 1u) << "the game-time release waits for the game to go on";
    Time::SetTimeScale(1);
    // From 0.5 s the release needs another 0.4 s, or 24 frames, so 30 frames are enough to reach
    // it.
    for (int i = 0; i < 30; ++i)
        rt.Tick(kFrame);
    EXPECT_EQ(input.PendingScriptEvents(), 0u);
}

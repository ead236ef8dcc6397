/*
 * Checks the text form of scripted pointer input, one JSON object per line, in both directions.
 * Parse turns a text into a time-sorted event list or an error that names the source and line,
 * Load starts from a path, and FormatLine writes an applied event as a line Parse can read.
 * Results come back through out parameters, next to a bool for success.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

using namespace engine;

TEST(InputScript, ReadsScreenAndWorldEventsInTimeOrder) {
    const std::string text =
        "{\"at\": 0.5, \"action\": \"down\", \"screen\": [270, 480]}\n"
        "\n"
        "{\"at\": 0.25, \"action\": \"move\", \"world\": [1.5, -2]}\r\n"
        "{\"at\": 0.5, \"action\": \"up\", \"world\": [3, 4, 5]}\n";
    std::vector<ScriptedInputEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "taps.jsonl", events, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (ScriptedInputEvent{0.25, PointerAction::Move, true, {1.5f, -2}, 0}));
    EXPECT_EQ(events[1], (ScriptedInputEvent{0.5, PointerAction::Down, false, {270, 480}, 0}));
    // Down and Up share 0.5 s, so the sort must be stable; swapping them would put the release
    // before its press.
    EXPECT_EQ(events[2], (ScriptedInputEvent{0.5, PointerAction::Up, true, {3, 4}, 5}))
        << "same time keeps file order";
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"{\"at\": 1, \"action\": \"down\"", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {"{\"action\": \"down\", \"screen\": [1, 2]}", "\"at\" must be a number"},
        {"{\"at\": -1, \"action\": \"down\", \"screen\": [1, 2]}", "finite time of 0 or more"},
        {"{\"at\": \"soon\", \"action\": \"down\", \"screen\": [1, 2]}", "\"at\" must be a number"},
        {"{\"at\": 1, \"action\": \"tap\", \"screen\": [1, 2]}", "not \"tap\""},
        {"{\"at\": 1, \"screen\": [1, 2]}", "\"action\" must be"},
        {"{\"at\": 1, \"action\": \"up\"}", "exactly one of"},
        {"{\"at\": 1, \"action\": \"up\", \"screen\": [1, 2], \"world\": [1, 2]}", "exactly one of"},
        {"{\"at\": 1, \"action\": \"up\", \"screen\": [1, 2, 3]}", "\"screen\" must be [X, Y]"},
        {"{\"at\": 1, \"action\": \"up\", \"screen\": [1, \"2\"]}", "\"screen\" must be [X, Y]"},
        {"{\"at\": 1, \"action\": \"up\", \"world\": [1]}", "\"world\" must be"},
        {"{\"at\": 1e400, \"action\": \"down\", \"screen\": [1, 5]}", "not valid JSON"},
        // Finite as a double, infinite as the float a point is kept in.
        {"{\"at\": 1, \"action\": \"down\", \"screen\": [1e300, 5]}", "\"screen\" must be [X, Y]"},
        {"{\"at\": 1, \"action\": \"down\", \"world\": [1, 2, -1e39]}", "\"world\" must be"},
        {"{\"at\": 1, \"action\": \"up\", \"screen\": [1, 2], \"button\": 1}", "unknown key \"button\""},
        {"{\"at\": 1, \"real\": 1, \"action\": \"up\", \"screen\": [1, 2]}", "not both"},
        {"{\"real\": -2, \"action\": \"up\", \"screen\": [1, 2]}", "\"real\" must be a finite time"},
        {"{\"real\": \"later\", \"action\": \"up\", \"screen\": [1, 2]}", "\"real\" must be a number"},
    };
    for (const auto& c : cases) {
        const std::string text =
            std::string("{\"at\": 0, \"action\": \"move\", \"screen\": [0, 0]}\n") + c.line + "\n";
        std::vector<ScriptedInputEvent> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "in.jsonl", events, error)) << c.line;
        EXPECT_NE(error.find("in.jsonl:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " gave " << error;
        EXPECT_TRUE(events.empty()) << "a bad file plays nothing";
    }
}

TEST(InputScript, MissingFileIsAClearError) {
    std::vector<ScriptedInputEvent> events;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/input.jsonl", events, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Exact equality holds only if enough digits are printed: up to 17 significant ones for the double
// time and 9 for a float coordinate. A shorter print could move a replayed event into another
// frame.
TEST(InputScript, WrittenLinesReadBackExactly) {
    // 1/3 has no finite decimal form and 0.05000000074505806 is the float 0.05 widened to double,
    // so both expose rounding. The leading frame number is not written to the line.
    const AppliedInputEvent events[] = {
        {3, 0.05000000074505806, PointerAction::Down, {270.25f, 480.125f}},
        {4, 1.0 / 3.0, PointerAction::Move, {0.1f, 959.9f}},
        {9, 12.5, PointerAction::Up, {539.999f, 1e-3f}},
    };
    for (const auto& e : events) {
        const std::string line = InputScript::FormatLine(e);
        std::vector<ScriptedInputEvent> back;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(line, "rec", back, error)) << line << ": " << error;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].at, e.at) << line;
        EXPECT_EQ(back[0].action, e.action) << line;
        EXPECT_FALSE(back[0].world);
        EXPECT_EQ(back[0].point, e.screen) << line;
    }
    // Round values stay short, as 0.5 and 270, and the line carries no newline of its own.
    EXPECT_EQ(InputScript::FormatLine({1, 0.5, PointerAction::Down, {270, 480}}),
              R"({"at": 0.5, "action": "down", "screen": [270, 480]})");
}

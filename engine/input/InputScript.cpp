// Parses input script lines ("at" or "real" time, action, screen or world point), refusing points that
// overflow a float and naming each bad line by number; sorts each clock's events by time, and formats
// recorded events in the shortest exact form so a replay sees the same numbers bit for bit.
#include "engine/input/InputScript.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

const char* PointerActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Up:
            return "up";
        case PointerAction::Move:
            return "move";
    }
    return "move";
}

namespace {

bool ReadPoint(const nlohmann::json& v, size_t maxCount, float out[3], size_t& count) {
    if (!v.is_array() || v.size() < 2 || v.size() > maxCount) return false;
    count = v.size();
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Checked after narrowing: 1e300 is a finite double but an infinite float, and an infinite
        // point turns into NaN once it goes through the camera.
        out[i] = static_cast<float>(d);
        if (!std::isfinite(d) || !std::isfinite(out[i])) return false;
    }
    return true;
}

bool ParseLine(const std::string& line, ScriptedInputEvent& e, std::string& what) {
    nlohmann::json j;
    try {
        // Even with exceptions off, a number beyond a double's range ("1e400") throws.
        j = nlohmann::json::parse(line, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        return what = "not valid JSON (a number out of range)", false;
    }
    if (j.is_discarded()) return what = "not valid JSON", false;
    if (!j.is_object()) return what = "expected an object", false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "at" && it.key() != "real" && it.key() != "action" && it.key() != "screen" &&
            it.key() != "world")
            return what = "unknown key \"" + it.key() + "\"", false;
    if (j.contains("at") && j.contains("real")) return what = "give one of \"at\" and \"real\", not both", false;
    // "real" counts wall-clock seconds, which run on while the game is paused: a press on a pause
    // panel is written that way, since game time stands still until it lands.
    e.realTime = j.contains("real");
    const char* key = e.realTime ? "real" : "at";
    if (!j[key].is_number())
        return what = std::string("\"") + key + "\" must be a number of seconds", false;
    e.at = j[key].get<double>();
    if (!std::isfinite(e.at) || e.at < 0)
        return what = std::string("\"") + key + "\" must be a finite time of 0 or more", false;
    if (!j.contains("action") || !j["action"].is_string())
        return what = "\"action\" must be \"down\", \"up\" or \"move\"", false;
    const std::string action = j["action"].get<std::string>();
    if (action == "down")
        e.action = PointerAction::Down;
    else if (action == "up")
        e.action = PointerAction::Up;
    else if (action == "move")
        e.action = PointerAction::Move;
    else
        return what = "\"action\" must be \"down\", \"up\" or \"move\", not \"" + action + "\"", false;
    const bool hasScreen = j.contains("screen"), hasWorld = j.contains("world");
    if (hasScreen == hasWorld) return what = "give exactly one of \"screen\" and \"world\"", false;
    float p[3] = {0, 0, 0};
    size_t n = 0;
    if (hasScreen) {
        if (!ReadPoint(j["screen"], 2, p, n))
            return what = "\"screen\" must be [X, Y] in pixels (finite numbers)", false;
    } else if (!ReadPoint(j["world"], 3, p, n)) {
        return what = "\"world\" must be [X, Y] (or [X, Y, Z]), finite numbers", false;
    }
    e.world = hasWorld;
    e.point = Vector2(p[0], p[1]);
    e.worldZ = p[2];
    return true;
}

}  // namespace

bool InputScript::Parse(std::string_view text, const std::string& fileName,
                        std::vector<ScriptedInputEvent>& events, std::string& error) {
    events.clear();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ScriptedInputEvent e;
        std::string what;
        if (!ParseLine(line, e, what)) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            events.clear();
            return false;
        }
        events.push_back(e);
    }
    // Each clock's lines in time order (game-time lines first); the player merges the two clocks.
    std::stable_sort(events.begin(), events.end(), [](const ScriptedInputEvent& a, const ScriptedInputEvent& b) {
        if (a.realTime != b.realTime) return b.realTime;
        return a.at < b.at;
    });
    return true;
}

// If the file can't be opened, `events` is left as it was; Parse clears it only once it gets the
// text.
bool InputScript::Load(const std::string& path, std::vector<ScriptedInputEvent>& events, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot open the input file";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, events, error);
}

// The frame number is not written, as a replay places events by their time. The point is already
// in reference-screen pixels, which is what "screen" means when the line is read back.
std::string InputScript::FormatLine(const AppliedInputEvent& event) {
    // fmt's "{}" writes the shortest text that reads back to the same number, so a replay sees the
    // recorded times and points bit for bit.
    return fmt::format(R"({{"at": {}, "action": "{}", "screen": [{}, {}]}})", event.at,
                       PointerActionName(event.action), event.screen.x, event.screen.y);
}

}  // namespace engine

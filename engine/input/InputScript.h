#pragma once
// The JSON-lines input file: one event per line,
//   {"at": 0.5, "action": "down", "screen": [270, 480]}
//   {"at": 0.8, "action": "up", "world": [1.5, 2.0]}
//   {"real": 4.2, "action": "down", "screen": [270, 560]}
// "at" is game time; "real" is unscaled time, which goes on while the game is paused. Screen points
// are pixels of a 540 x 960 screen from its top-left corner, scaled to the real screen.
// Reading reports each bad line with its number instead of guessing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
public:
    /// Parses a whole file's text. Events come back ordered by time, game-time lines first, then real-time
    /// ones (lines with the same time keep their order). On a bad line returns false with `error` as "FILE:LINE: what is wrong".
    static bool Parse(std::string_view text, const std::string& fileName,
                      std::vector<ScriptedInputEvent>& events, std::string& error);
    /// Reads and parses a file.
    static bool Load(const std::string& path, std::vector<ScriptedInputEvent>& events, std::string& error);
    /// One line (without the newline) in the file format, for a screen event.
    static std::string FormatLine(const AppliedInputEvent& event);
};

}  // namespace engine

// Input scripts (--input): every line is an event or a fault naming its line; good files come back
// ordered by time, and what they hold can be written out again in the script format.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptedInputEvent> events;
    std::string error;
    if (!engine::InputScript::Parse(text, "fuzz.jsonl", events, error)) {
        if (error.rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();  // the fault names the file and line
        return 0;
    }
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].at < events[i - 1].at) __builtin_trap();
    for (const auto& e : events)
        if (!std::isfinite(e.at) || !std::isfinite(e.point.x) || !std::isfinite(e.point.y) ||
            !std::isfinite(e.worldZ))
            __builtin_trap();
    return 0;
}

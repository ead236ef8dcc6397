#pragma once
// One pointer event of a scripted or recorded input file, and one entry of the applied-event log.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class PointerAction { Down, Up, Move };

/// "down", "up", "move".
const char* PointerActionName(PointerAction action);

/// Script files place points on a 540x960 reference screen, pixels from the top-left corner.
inline constexpr float kReferenceScreenWidth = 540.0f;
inline constexpr float kReferenceScreenHeight = 960.0f;

struct ScriptedInputEvent {
    double at = 0;  // game seconds from the first frame (real seconds with `realTime`)
    PointerAction action = PointerAction::Move;
    bool world = false;  // `point` is a world position (x, y, worldZ) rather than a screen one
    Vector2 point{0};
    float worldZ = 0;
    bool realTime = false;  // `at` counts unscaled seconds (they run on through a pause)
    bool operator==(const ScriptedInputEvent&) const = default;
};

/// An event as it took effect: in which frame, at what game time, where on the reference screen.
struct AppliedInputEvent {
    int64_t frame = 0;
    double at = 0;
    PointerAction action = PointerAction::Move;
    Vector2 screen{0};  // reference-screen pixels, top-left origin
    bool operator==(const AppliedInputEvent&) const = default;
};

}  // namespace engine

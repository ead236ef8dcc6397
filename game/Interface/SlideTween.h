#pragma once
// Shared preparation of the slide-in motions: the start position is the element's own position
// offset by `startBias` canvas units (times the interface canvas's scale factor).
#include "engine/core/Math.h"

namespace game {

engine::Vector3 SlideStart(const engine::Vector3& defaultPosition, const engine::Vector3& startBias);

}  // namespace game

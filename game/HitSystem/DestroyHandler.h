#pragma once
#include "engine/core/Event.h"

namespace game {

/// Parameterless destruction event.
using DestroyHandler = engine::Event<>;

}  // namespace game

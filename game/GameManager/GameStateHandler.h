#pragma once
#include "engine/core/Event.h"

namespace game {

/// A parameterless level event (`LevelStarted`, `LevelWin`, `LevelFeild`, ...).
using GameStateHandler = engine::Event<>;

}  // namespace game

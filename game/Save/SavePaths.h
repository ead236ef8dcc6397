#pragma once
#include <string>

#include "engine/content/Reflection.h"
#include "game/Save/SerializableDictionary.h"

namespace game {

/// The registry of save files created so far: workspace path -> file name ("Save Paths.json").
struct SavePaths {
    SerializableDictionary<std::string, std::string> Paths;

    static void Reflect(engine::TypeBuilder<SavePaths>& t) { t.Field("Paths", &SavePaths::Paths); }
};

}  // namespace game

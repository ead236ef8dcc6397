#pragma once
#include <string>
#include <utility>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"

namespace game {

/// Deletes every save file the registry lists (a developer's reset, reachable from the overlay) and
/// reloads the scene. The registry itself and the stored level number stay.
class SaveManager : public engine::Component {
public:
    static constexpr const char* DefaultSavePath = "_Workspace/Saves/";

    /// Deletes the registered save files and reloads the active scene.
    static void RemoveSaves();
    /// Deletes the file of a (workspace path, file name) pair when it exists.
    static void RemoveFile(const std::pair<std::string, std::string>& pair);

    static void Reflect(engine::TypeBuilder<SaveManager>&) {}
};

}  // namespace game

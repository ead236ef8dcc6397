#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the cue table and the sound switches.
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace game

#pragma once
// The audio module's entry in the type registry.

namespace engine {

class TypeRegistry;

/// Registers the sound content types (SoundEffect, MusicLoop and their parts).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine

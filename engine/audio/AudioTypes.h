#pragma once

namespace engine {

class TypeRegistry;

/// Registers the sound content types (SoundEffect, MusicLoop and their parts).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine

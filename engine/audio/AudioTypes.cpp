// Registers the sound content types with the type registry: the SynthWave enum and the SynthVoice,
// SoundEffect, MusicTrack and MusicLoop structs read from the sounds folders.
#include "engine/audio/AudioTypes.h"

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundEffect.h"
#include "engine/content/Reflection.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
    r.AddEnum<SynthWave>("SynthWave",
                         {{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    r.AddStruct<SynthVoice>("SynthVoice");
    r.AddStruct<SoundEffect>("SoundEffect");
    r.AddStruct<MusicTrack>("MusicTrack");
    r.AddStruct<MusicLoop>("MusicLoop");
}

}  // namespace engine

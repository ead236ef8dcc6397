#pragma once
// Renders synthesised voices and effects to mono float samples in [-1, 1]. Rendering is pure: the same
// parameters, pitch and rate give the same samples (noise comes from a fixed-seed stream).
#include <cstdint>
#include <vector>

#include "engine/audio/SoundEffect.h"

namespace engine {

class Synth {
public:
    /// One voice, `semitones` above (or below) its own pitch, delay included. Unscaled: its level
    /// times the envelope times the wave.
    static std::vector<float> RenderVoice(const SynthVoice& voice, float semitones, int rate,
                                          uint32_t noiseSeed = 1);
    /// Every voice of the effect mixed, scaled so the loudest sample is the effect's volume.
    static std::vector<float> RenderEffect(const SoundEffect& effect, float semitones, int rate);
    /// Frequency ratio of a pitch change in semitones.
    static float PitchRatio(float semitones);
};

}  // namespace engine

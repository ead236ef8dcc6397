#pragma once
// A sound effect as content (asset "SoundEffect", content/sounds/effects/NAME.json): a few synthesised
// voices, each a waveform under an envelope with a pitch slide and a filter, mixed and rendered to
// samples when the sound is first played. The same voice describes a music track's instrument.
#include <string>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

/// One synthesised voice. Times are seconds, frequencies hertz.
struct SynthVoice {
    SynthWave wave = SynthWave::Square;
    /// Pitch at the start (noise: how often a new random value is drawn; 0 draws one every sample).
    float frequency = 440;
    /// Pitch at the end of the envelope, reached along an exponential slide (0: no slide).
    float frequencyEnd = 0;
    /// Share of a square wave's period spent high.
    float duty = 0.5f;
    /// Silence before the voice starts.
    float delay = 0;
    /// Rise from silence to full level, time at full level, fall back to silence.
    float attack = 0.005f;
    float hold = 0.05f;
    float decay = 0.15f;
    /// Pitch wobble: depth in semitones and rate.
    float vibratoDepth = 0;
    float vibratoRate = 6;
    /// One-pole filters, 12 dB per octave; 0 leaves the voice unfiltered.
    float lowPass = 0;
    float highPass = 0;
    /// Loudness of this voice in the mix of the effect.
    float level = 1;
    /// Seconds the voice lasts, delay included.
    float Length() const { return delay + attack + hold + decay; }
    static void Reflect(TypeBuilder<SynthVoice>& t);
};

struct SoundEffect {
    std::vector<SynthVoice> voices;
    /// Peak of the rendered sound, as a share of full scale: the headroom every effect leaves so that
    /// several at once stay under clipping.
    float volume = 0.3f;
    /// Each play is pitched up or down at random by up to this many semitones.
    float pitchVariation = 0.5f;
    /// Most plays of this sound heard at once; further plays are dropped until one ends.
    int voiceLimit = 3;
    /// Plays closer together than this are one play (a pile of hits in a step is one thud).
    float minimumGap = 0.04f;
    /// Seconds the longest voice lasts.
    float Length() const;
    /// What is wrong with these values, one message per fault.
    std::vector<std::string> Faults() const;
    static void Reflect(TypeBuilder<SoundEffect>& t);
};

/// Checks of one voice, each message prefixed with `where`.
void SynthVoiceFaults(const SynthVoice& voice, const std::string& where, std::vector<std::string>& faults);

}  // namespace engine

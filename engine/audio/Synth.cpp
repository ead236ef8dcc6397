// The voice renderer: attack, hold and a squared decay that falls fast then tails off, pitch slide and
// vibrato, five waveforms through two-stage low and high passes; an effect mixes its voices (each with
// its own noise seed) and is scaled so its peak sits at the effect's volume.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

/// A one-pole low-pass; applied twice it falls 12 dB per octave above its cut-off.
struct OnePole {
    float a = 1;
    float y = 0;
    OnePole(float cutoff, int rate) { a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate)); }
    float Run(float x) { return y += a * (x - y); }
};

float Envelope(const SynthVoice& v, float t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.hold) return 1;
    t -= v.hold;
    if (v.decay <= 0 || t >= v.decay) return 0;
    const float u = 1.0f - t / v.decay;
    return u * u;  // falls fast, then tails off, as struck things do
}

}  // namespace

float Synth::PitchRatio(float semitones) {
    return std::exp2(semitones / 12.0f);
}

std::vector<float> Synth::RenderVoice(const SynthVoice& v, float semitones, int rate, uint32_t noiseSeed) {
    const float ratio = PitchRatio(semitones);
    const int delay = static_cast<int>(std::lround(v.delay * rate));
    const float envelopeLength = v.attack + v.hold + v.decay;
    const int body = static_cast<int>(std::ceil(envelopeLength * rate));
    std::vector<float> out(static_cast<size_t>(delay + body), 0.0f);
    const float f0 = v.frequency * ratio;
    const float slide = v.frequencyEnd > 0 && v.frequency > 0 ? v.frequencyEnd / v.frequency : 1.0f;
    uint32_t noise = noiseSeed * 2654435761u + 1u;
    float held = 0;
    float phase = 0;
    OnePole lowA(v.lowPass, rate), lowB(v.lowPass, rate);
    OnePole highA(v.highPass, rate), highB(v.highPass, rate);
    const float dt = 1.0f / static_cast<float>(rate);
    for (int i = 0; i < body; ++i) {
        const float t = static_cast<float>(i) * dt;
        float f = f0;
        if (slide != 1.0f) f *= std::pow(slide, t / envelopeLength);
        if (v.vibratoDepth > 0) f *= PitchRatio(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t));
        float s = 0;
        switch (v.wave) {
            case SynthWave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case SynthWave::Square:
                s = phase < v.duty ? 1.0f : -1.0f;
                break;
            case SynthWave::Triangle:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case SynthWave::Saw:
                s = 2.0f * phase - 1.0f;
                break;
            case SynthWave::Noise:
                s = held;
                break;
        }
        const float before = phase;
        phase += f * dt;
        phase -= std::floor(phase);
        // Noise draws a new value each period of its frequency (every sample at 0): lower rates
        // give the coarse, crunchy noise of breaking things.
        if (v.wave == SynthWave::Noise && (f <= 0 || phase < before)) {
            noise = noise * 1664525u + 1013904223u;
            held = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
        }
        if (v.lowPass > 0) s = lowB.Run(lowA.Run(s));
        if (v.highPass > 0) {
            s -= highA.Run(s);
            s -= highB.Run(s);
        }
        out[static_cast<size_t>(delay + i)] = s * Envelope(v, t) * v.level;
    }
    return out;
}

std::vector<float> Synth::RenderEffect(const SoundEffect& effect, float semitones, int rate) {
    std::vector<float> mix;
    uint32_t seed = 1;
    for (const SynthVoice& v : effect.voices) {
        std::vector<float> voice = RenderVoice(v, semitones, rate, seed++);
        if (voice.size() > mix.size()) mix.resize(voice.size(), 0.0f);
        for (size_t i = 0; i < voice.size(); ++i)
            mix[i] += voice[i];
    }
    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        const float gain = effect.volume / peak;
        for (float& s : mix)
            s *= gain;
    }
    return mix;
}

}  // namespace engine

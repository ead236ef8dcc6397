// The voice and effect content fields and their checks: finite values, audible frequencies the rendering
// rate can carry, a non-empty envelope of at most 30 seconds, duty inside 0 to 1, no negative filters.
#include "engine/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"

namespace engine {

namespace {
// Above this the rendered rate can't carry the pitch (it folds back as noise).
constexpr float kHighestFrequency = 20000;
}  // namespace

// Describes the voice and effect fields to the type system and collects broken rules as messages
// instead of stopping at the first. The validator for SoundEffect calls Faults, which runs
// SynthVoiceFaults on each voice; music tracks have their instruments checked by the same
// function. SynthVoice registers no validator of its own, so whatever holds a voice has to make
// that call.
void SynthVoice::Reflect(TypeBuilder<SynthVoice>& t) {
    t.Field("wave", &SynthVoice::wave)
        .Field("frequency", &SynthVoice::frequency)
        .Field("frequencyEnd", &SynthVoice::frequencyEnd)
        .Field("duty", &SynthVoice::duty)
        .Field("delay", &SynthVoice::delay)
        .Field("attack", &SynthVoice::attack)
        .Field("hold", &SynthVoice::hold)
        .Field("decay", &SynthVoice::decay)
        .Field("vibratoDepth", &SynthVoice::vibratoDepth)
        .Field("vibratoRate", &SynthVoice::vibratoRate)
        .Field("lowPass", &SynthVoice::lowPass)
        .Field("highPass", &SynthVoice::highPass)
        .Field("level", &SynthVoice::level);
}

// Appends to faults without clearing it, so a caller can gather messages from several voices in
// one list.
void SynthVoiceFaults(const SynthVoice& v, const std::string& where, std::vector<std::string>& faults) {
    auto finite = [](float x) { return std::isfinite(x); };
    const float all[] = {v.frequency, v.frequencyEnd, v.duty,        v.delay,   v.attack,   v.hold,
                         v.decay,     v.vibratoDepth, v.vibratoRate, v.lowPass, v.highPass, v.level};
    // This must come first and return: comparisons with NaN are false, so the range checks below
    // would let it through.
    if (!std::all_of(std::begin(all), std::end(all), finite)) {
        faults.push_back(where + "every value must be a finite number");
        return;
    }
    if (v.frequency < 0 || v.frequency > kHighestFrequency)
        faults.push_back(where + "frequency must be between 0 and 20000");
    // Noise is let off because 0 has a meaning there. A tone's frequency is also the divisor when
    // RenderMusic works out an instrument's slide. A tone at -5 gets both this message and the one
    // above.
    if (v.wave != SynthWave::Noise && v.frequency <= 0)
        faults.push_back(where + "frequency must be greater than 0 for a tone");
    if (v.frequencyEnd < 0 || v.frequencyEnd > kHighestFrequency)
        faults.push_back(where + "frequencyEnd must be between 0 and 20000");
    // Both ends are shut out, since a square wave that is high for none or all of its period never
    // changes level.
    if (v.duty <= 0 || v.duty >= 1) faults.push_back(where + "duty must be between 0 and 1");
    if (v.delay < 0 || v.attack < 0 || v.hold < 0 || v.decay < 0)
        faults.push_back(where + "delay, attack, hold and decay can't be negative");
    // Delay is left out of this sum because it is only silence before the envelope.
    if (v.attack + v.hold + v.decay <= 0) faults.push_back(where + "the envelope must last longer than 0");
    // Length does count the delay, so a 10 second delay with a 21 second hold is too long.
    if (v.Length() > 30) faults.push_back(where + "a voice can't last longer than 30 seconds");
    if (v.lowPass < 0 || v.highPass < 0) faults.push_back(where + "lowPass and highPass can't be negative");
    if (v.level < 0 || v.level > 4) faults.push_back(where + "level must be between 0 and 4");
    if (v.vibratoDepth < 0 || v.vibratoRate < 0)
        faults.push_back(where + "vibratoDepth and vibratoRate can't be negative");
}

// Voices overlap, so the longest counts, not the sum: one of 0.205 seconds beside the same voice
// delayed by 0.1 gives 0.305. With no voices the result is 0.
float SoundEffect::Length() const {
    float length = 0;
    for (const SynthVoice& v : voices)
        length = std::max(length, v.Length());
    return length;
}

std::vector<std::string> SoundEffect::Faults() const {
    std::vector<std::string> faults;
    if (voices.empty()) faults.push_back("voices: a sound needs at least one voice");
    // The index counts from 0, so faults in the second voice begin with "voices[1]: ".
    for (size_t i = 0; i < voices.size(); ++i)
        SynthVoiceFaults(voices[i], "voices[" + std::to_string(i) + "]: ", faults);
    // The finite test is needed beside the range test, as NaN would pass both comparisons.
    if (!std::isfinite(volume) || volume <= 0 || volume > 1) faults.push_back("volume must be in (0, 1]");
    if (!std::isfinite(pitchVariation) || pitchVariation < 0 || pitchVariation > 12)
        faults.push_back("pitchVariation must be between 0 and 12 semitones");
    // A limit of 0 would leave no room for even one play.
    if (voiceLimit < 1) faults.push_back("voiceLimit must be at least 1");
    if (!std::isfinite(minimumGap) || minimumGap < 0) faults.push_back("minimumGap can't be negative");
    return faults;
}

void SoundEffect::Reflect(TypeBuilder<SoundEffect>& t) {
    t.Field("voices", &SoundEffect::voices)
        .Field("volume", &SoundEffect::volume)
        .Field("pitchVariation", &SoundEffect::pitchVariation)
        .Field("voiceLimit", &SoundEffect::voiceLimit)
        .Field("minimumGap", &SoundEffect::minimumGap);
    // Faults returns a fresh list by value, so its strings can be moved out, landing after the
    // messages already gathered.
    t.Validate([](const SoundEffect& s, std::vector<std::string>& faults) {
        for (std::string& fault : s.Faults())
            faults.push_back(std::move(fault));
    });
}

}  // namespace engine

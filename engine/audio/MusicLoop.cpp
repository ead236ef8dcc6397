// Parses note patterns ("C4", "F#3", "-" to hold, "." for silence) and checks a loop's tracks, then renders
// the loop: each track repeated to the longest, notes held slightly short so repeats are heard apart,
// equal-power pan, wrapping round the end so the loop joins seamlessly, scaled to the loop's volume.
#include "engine/audio/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/Synth.h"
#include "engine/content/Reflection.h"

namespace engine {

// Turns note text into sound in stages that share one parser: Steps, Faults and RenderMusic each
// run ParsePattern again on the track text, so no parsed notes are kept between them. Steps finds
// the longest track, which Faults tests the other lengths against and RenderMusic sizes its buffer
// from. The validator registered for MusicLoop passes on the messages from Faults, while Steps and
// RenderMusic simply pass over a track that doesn't parse.
void MusicTrack::Reflect(TypeBuilder<MusicTrack>& t) {
    t.Field("instrument", &MusicTrack::instrument)
        .Field("pattern", &MusicTrack::pattern)
        .Field("pan", &MusicTrack::pan);
}

void MusicLoop::Reflect(TypeBuilder<MusicLoop>& t) {
    t.Field("tempo", &MusicLoop::tempo)
        .Field("stepsPerBeat", &MusicLoop::stepsPerBeat)
        .Field("volume", &MusicLoop::volume)
        .Field("tracks", &MusicLoop::tracks);
    t.Validate([](const MusicLoop& m, std::vector<std::string>& faults) {
        for (std::string& fault : m.Faults())
            faults.push_back(std::move(fault));
    });
}

namespace {

/// Semitones of a note name from A4, or false.
bool NoteSemitones(const std::string& token, int& semitones) {
    // Octaves are numbered from C, so A and B sit at the top of their octave (9 and 11), not below
    // its C.
    static const int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
    int fromC = kFromC[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#') {
        ++fromC;
        ++i;
    } else if (token[i] == 'b') {
        --fromC;
        ++i;
    }
    // Exactly one character, the octave digit, must be left. The length test comes first, so a
    // bare "C#" is turned down before its missing digit is looked at.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return false;
    const int octave = token[i] - '0';
    // A4 is 9 semitones above C4, hence the - 9. F#3 gives (3 - 4) * 12 + 6 - 9 = -15. The octave
    // belongs to the letter, so Cb4 gives -10, the same as B3.
    semitones = (octave - 4) * 12 + fromC - 9;
    return true;
}

}  // namespace

// For "C4 - . x" this yields C4 at step 0 lasting 2 steps, a drum at step 3, and 4 steps in all.
// An empty pattern succeeds with 0 steps, which callers must handle. After a failure, notes and
// steps hold what came before the bad token.
bool ParsePattern(const std::string& pattern, std::vector<MusicNote>& notes, int& steps, std::string& error) {
    notes.clear();
    steps = 0;
    std::istringstream in(pattern);
    std::string token;
    bool sounding = false;  // whether "-" has a note to hold
    while (in >> token) {
        if (token == "-") {
            // With no note to hold, the token still takes up a step; the check also keeps back()
            // off an empty list.
            if (sounding) ++notes.back().steps;
        } else if (token == ".") {
            sounding = false;
        } else if (token == "x") {
            notes.push_back({steps, 1, 0.0f});
            sounding = false;  // a drum is its own length
        } else {
            int semitones = 0;
            if (!NoteSemitones(token, semitones)) {
                error = "step " + std::to_string(steps + 1) + ": \"" + token +
                        "\" is not a note (C4, F#3, Bb2), \"-\", \".\" or \"x\"";
                return false;
            }
            notes.push_back({steps, 1, 440.0f * Synth::PitchRatio(static_cast<float>(semitones))});
            sounding = true;
        }
        ++steps;
    }
    return true;
}

int MusicLoop::Steps() const {
    int longest = 0;
    for (const MusicTrack& track : tracks) {
        std::vector<MusicNote> notes;
        int steps = 0;
        std::string error;
        if (ParsePattern(track.pattern, notes, steps, error)) longest = std::max(longest, steps);
    }
    return longest;
}

std::vector<std::string> MusicLoop::Faults() const {
    std::vector<std::string> faults;
    if (!std::isfinite(tempo) || tempo < 20 || tempo > 400)
        faults.push_back("tempo must be between 20 and 400");
    if (stepsPerBeat < 1 || stepsPerBeat > 16) faults.push_back("stepsPerBeat must be between 1 and 16");
    if (!std::isfinite(volume) || volume <= 0 || volume > 1) faults.push_back("volume must be in (0, 1]");
    if (tracks.empty()) faults.push_back("tracks: a loop needs at least one track");
    const int longest = Steps();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string where = "tracks[" + std::to_string(i) + "]: ";
        SynthVoiceFaults(tracks[i].instrument, where + "instrument: ", faults);
        std::vector<MusicNote> notes;
        int steps = 0;
        std::string error;
        // The order matters: a pattern with no steps must be caught before the modulus, which
        // would divide by zero. Against a longest track of 16 steps, 4 and 8 pass but 6 fails, as
        // 16 % 6 is 4.
        if (!ParsePattern(tracks[i].pattern, notes, steps, error))
            faults.push_back(where + "pattern: " + error);
        else if (steps == 0)
            faults.push_back(where + "pattern: no steps");
        else if (longest % steps != 0)
            faults.push_back(where + "pattern: its " + std::to_string(steps) +
                             " steps don't divide the loop's " + std::to_string(longest));
        if (!std::isfinite(tracks[i].pan) || tracks[i].pan < -1 || tracks[i].pan > 1)
            faults.push_back(where + "pan must be between -1 and 1");
    }
    return faults;
}

std::vector<float> RenderMusic(const MusicLoop& loop, int rate) {
    const int steps = loop.Steps();
    // Kept fractional: tempo 110 with 4 steps per beat at 44100 Hz makes about 6013.64 samples a
    // step. Note starts are rounded from the whole product, so rounding errors don't add up along
    // the loop.
    const double stepSamples = static_cast<double>(loop.StepSeconds()) * rate;
    const size_t frames = static_cast<size_t>(std::llround(stepSamples * steps));
    std::vector<float> out(frames * 2, 0.0f);
    if (frames == 0) return out;
    uint32_t seed = 1;
    for (const MusicTrack& track : loop.tracks) {
        std::vector<MusicNote> notes;
        int trackSteps = 0;
        std::string error;
        if (!ParsePattern(track.pattern, notes, trackSteps, error) || trackSteps == 0) continue;
        // Equal-power pan.
        const float angle = (track.pan + 1.0f) * 0.25f * 3.14159265f;
        const float left = std::cos(angle) * 1.41421356f, right = std::sin(angle) * 1.41421356f;
        for (int repeat = 0; repeat * trackSteps < steps; ++repeat) {
            for (const MusicNote& note : notes) {
                SynthVoice v = track.instrument;
                if (note.frequency > 0) {
                    // The instrument's slide is kept as a ratio, so it follows the note: an
                    // instrument going from 200 to 100 Hz makes a 440 Hz note end at 220.
                    const float slide = v.frequencyEnd > 0 ? v.frequencyEnd / v.frequency : 0.0f;
                    v.frequency = note.frequency;
                    v.frequencyEnd = slide > 0 ? note.frequency * slide : 0.0f;
                    // A note holds for its steps, less a little so repeated notes are heard apart.
                    const float length = static_cast<float>(note.steps * stepSamples / rate);
                    // The attack counts towards the 90 percent and the decay comes after it. A
                    // 0.136 second step with a 0.005 attack holds for about 0.118; a very long
                    // attack leaves a hold of 0.
                    v.hold = std::max(0.0f, length * 0.9f - v.attack);
                }
                // Seeds restart at 1 for each render and go up by one per note, so the same loop
                // always passes the same seeds.
                const std::vector<float> samples = Synth::RenderVoice(v, 0, rate, seed++);
                const size_t start =
                    static_cast<size_t>(std::llround((repeat * trackSteps + note.step) * stepSamples));
                for (size_t i = 0; i < samples.size(); ++i) {
                    // The modulo also covers a voice longer than the whole loop, which goes round
                    // more than once and adds onto itself.
                    const size_t at = (start + i) % frames;
                    out[at * 2] += samples[i] * left;
                    out[at * 2 + 1] += samples[i] * right;
                }
            }
        }
    }
    // One peak is taken over both channels, so scaling keeps the pan balance. A mix peaking at 1.6
    // with volume 0.25 is multiplied by 0.15625; a silent one is left alone, avoiding a division
    // by zero.
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (float& s : out)
            s *= loop.volume / peak;
    return out;
}

}  // namespace engine

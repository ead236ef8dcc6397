// The synthesiser: what each parameter does to the samples, and the checks on sound content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/Synth.h"

namespace {

using namespace engine;
// The sample counts below rest on this rate: 0.1 s is 4410 samples.
constexpr int kRate = 44100;

/// Sign changes in [from, to): twice the pitch of a plain tone, per window.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    // Starts one past `from` because each sample is compared with the one before it. Zero counts
    // as positive, so a fall from above that only touches zero is no crossing.
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

// Largest absolute sample in [from, to). The end is clamped to the sound's length, so the defaults
// cover all of it, and an empty window gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

/// Sum of sample-to-sample steps: large for bright sounds, small for dull ones.
float Roughness(const std::vector<float>& s) {
    float r = 0;
    for (size_t i = 1; i < s.size(); ++i)
        r += std::fabs(s[i] - s[i - 1]);
    return r;
}

// A plain voice with an envelope of 0.001 + 0.2 + 0.05 = 0.251 s; the tests change single fields
// from here.
SynthVoice Tone(SynthWave wave, float frequency) {
    SynthVoice v;
    v.wave = wave;
    v.frequency = frequency;
    v.attack = 0.001f;
    v.hold = 0.2f;
    v.decay = 0.05f;
    return v;
}

TEST(Synth, AToneHasItsPitchAndLastsItsEnvelopeAfterItsDelay) {
    SynthVoice v = Tone(SynthWave::Sine, 441);
    v.delay = 0.1f;
    const std::vector<float> s = Synth::RenderVoice(v, 0, kRate);
    // With the delay the sound lasts 0.351 s, about 15479 samples.
    EXPECT_NEAR(static_cast<double>(s.size()), (0.1 + 0.001 + 0.2 + 0.05) * kRate, 2.0);
    EXPECT_EQ(Peak(s, 0, 4410), 0.0f) << "the delay is silent";
    // 0.1 s of hold at 441 Hz crosses zero 88 times.
    EXPECT_NEAR(Crossings(s, 4410 + 441, 4410 + 441 + 4410), 88, 2);
    EXPECT_NEAR(Peak(s), 1.0f, 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "the decay ends in silence, without a click";
    // A semitone up is a twelfth of an octave higher.
    const std::vector<float> up = Synth::RenderVoice(v, 12, kRate);
    // Twelve semitones make an octave: 882 Hz crosses zero about 176 times in 0.1 s.
    EXPECT_NEAR(Crossings(up, 4410 + 441, 4410 + 441 + 4410), 176, 3);
}

TEST(Synth, ASlideMovesThePitchFromStartToEnd) {
    SynthVoice v = Tone(SynthWave::Square, 200);
    v.frequencyEnd = 800;
    const std::vector<float> s = Synth::RenderVoice(v, 0, kRate);
    const size_t tenth = s.size() / 10;
    // Compares the first tenth with the ninth. The last tenth is left out, as the decay runs down
    // to silence there.
    const int early = Crossings(s, 0, tenth), late = Crossings(s, s.size() - 2 * tenth, s.size() - tenth);
    EXPECT_GT(late, early * 2) << "early " << early << ", late " << late;
    v.frequencyEnd = 50;
    const std::vector<float> down = Synth::RenderVoice(v, 0, kRate);
    // `tenth` still fits, because the length comes from the envelope and not from the pitch.
    EXPECT_LT(Crossings(down, down.size() - 2 * tenth, down.size() - tenth), Crossings(down, 0, tenth));
}

TEST(Synth, FiltersTakeTheEdgeOffOrTheBodyOut) {
    SynthVoice noise = Tone(SynthWave::Noise, 0);
    const float plain = Roughness(Synth::RenderVoice(noise, 0, kRate));
    SynthVoice dull = noise;
    dull.lowPass = 500;
    // Both sounds are equally long, so their sums of steps compare directly.
    EXPECT_LT(Roughness(Synth::RenderVoice(dull, 0, kRate)), plain * 0.3f);

    // A high-pass well above a low tone all but removes it.
    SynthVoice low = Tone(SynthWave::Sine, 100);
    SynthVoice thin = low;
    thin.highPass = 4000;
    const std::vector<float> a = Synth::RenderVoice(low, 0, kRate), b = Synth::RenderVoice(thin, 0, kRate);
    // Samples 2000 to 8000 lie after the attack and before the hold ends near 8864, so neither the
    // filter's settling nor the decay counts.
    EXPECT_LT(Peak(b, 2000, 8000), Peak(a, 2000, 8000) * 0.05f);
}

TEST(Synth, AnEffectIsRenderedAlikeEachTimeAndPeaksAtItsVolume) {
    SoundEffect e;
    e.volume = 0.25f;
    e.voices = {Tone(SynthWave::Noise, 3000), Tone(SynthWave::Saw, 300)};
    // Levels set the balance between voices: even with one at 3, the finished effect must peak at
    // its volume of 0.25.
    e.voices[1].level = 3;
    const std::vector<float> a = Synth::RenderEffect(e, 0.5f, kRate), b = Synth::RenderEffect(e, 0.5f, kRate);
    // Exact equality covers the noise voice too, so its samples must repeat from one render to the
    // next.
    EXPECT_EQ(a, b);
    EXPECT_NEAR(Peak(a), 0.25f, 1e-5f);
    EXPECT_NE(a, Synth::RenderEffect(e, -0.5f, kRate)) << "another pitch is another sound";
}

TEST(Synth, SoundContentWithImpossibleValuesIsReported) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*spoil)(SoundEffect&);
        const char* message;
    };
    const Case cases[] = {
        {"no voices", [](SoundEffect& e) { e.voices.clear(); }, "at least one voice"},
        {"silent tone", [](SoundEffect& e) { e.voices[0].frequency = 0; }, "greater than 0 for a tone"},
        {"no envelope", [](SoundEffect& e) { e.voices[0].attack = e.voices[0].hold = e.voices[0].decay = 0; },
         "longer than 0"},
        {"negative time", [](SoundEffect& e) { e.voices[0].decay = -1; }, "can't be negative"},
        {"NaN", [](SoundEffect& e) { e.voices[0].lowPass = std::nanf(""); }, "finite"},
        {"duty", [](SoundEffect& e) { e.voices[0].duty = 1; }, "duty"},
        {"too loud", [](SoundEffect& e) { e.volume = 1.5f; }, "volume"},
        {"no voice allowed", [](SoundEffect& e) { e.voiceLimit = 0; }, "voiceLimit"},
    };
    for (const Case& c : cases) {
        SoundEffect e;
        e.voices = {Tone(SynthWave::Square, 440)};
        // The effect must be faultless before it is spoiled, so that what is reported afterwards
        // comes from the one change.
        ASSERT_TRUE(e.Faults().empty());
        c.spoil(e);
        const std::vector<std::string> faults = e.Faults();
        ASSERT_FALSE(faults.empty()) << c.what;
        // Only the first fault is compared with the expected text.
        EXPECT_NE(faults.front().find(c.message), std::string::npos) << c.what << ": " << faults.front();
    }
}

TEST(MusicPattern, TokensBecomeNotesHoldsAndRests) {
    std::vector<MusicNote> notes;
    int steps = 0;
    std::string error;
    ASSERT_TRUE(ParsePattern("A4 - - . C5 x - F#3 Bb2 . -", notes, steps, error)) << error;
    // Every token takes one step, rests and holds included. The five notes start at steps 0, 4, 5,
    // 7 and 8.
    EXPECT_EQ(steps, 11);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].step, 0);
    // The note's own step and two holds; the rest then ends it.
    EXPECT_EQ(notes[0].steps, 3);
    EXPECT_FLOAT_EQ(notes[0].frequency, 440.0f);
    EXPECT_EQ(notes[1].step, 4);
    // C5 is three semitones above A4: 440 * 2^(3/12) is 523.25 Hz.
    EXPECT_NEAR(notes[1].frequency, 523.25f, 0.01f);
    EXPECT_EQ(notes[2].frequency, 0.0f) << "x plays the instrument's own sound";
    EXPECT_EQ(notes[2].steps, 1) << "a drum is not held";
    EXPECT_NEAR(notes[3].frequency, 185.0f, 0.01f);
    EXPECT_NEAR(notes[4].frequency, 116.54f, 0.01f);
    EXPECT_EQ(notes[4].steps, 1) << "a hold after a rest holds nothing";

    // In turn: an unknown letter, an octave out of range, a lower-case note, a missing octave and
    // a doubled hold. The message must mention the step.
    for (const char* bad : {"C4 H4", "C9", "c4", "C#", "C4 --"}) {
        EXPECT_FALSE(ParsePattern(bad, notes, steps, error)) << bad;
        EXPECT_NE(error.find("step"), std::string::npos) << error;
    }
}

TEST(MusicLoopRender, TheLoopIsExactlyItsStepsLongAndTailsWrapToTheStart) {
    MusicLoop loop;
    loop.tempo = 120;
    loop.stepsPerBeat = 4;  // 0.125 s a step
    MusicTrack t;
    t.instrument = Tone(SynthWave::Triangle, 440);
    t.instrument.decay = 0.3f;  // rings past the loop's end
    t.pattern = ". . . . . . . A4";
    loop.tracks = {t};
    ASSERT_TRUE(loop.Faults().empty());
    const std::vector<float> s = RenderMusic(loop, kRate);
    // Eight steps of 0.125 s make 1 s, or 44100 frames, doubled for the two channels.
    ASSERT_EQ(s.size(), static_cast<size_t>(8 * 0.125 * kRate) * 2);
    EXPECT_GT(Peak(s, 0, 2000), 0.05f) << "the last note's tail is heard at the start";
    // The wrapped tail is over by 0.5 s, and the note starts only at 7 * 0.125 = 0.875 s, so
    // nothing sounds in between.
    EXPECT_EQ(Peak(s, static_cast<size_t>(0.5 * kRate) * 2, static_cast<size_t>(0.85 * kRate) * 2), 0.0f);
    EXPECT_NEAR(Peak(s), loop.volume, 1e-4f);

    MusicTrack odd = t;
    // Three steps don't fit evenly into the other track's eight, so the two could not come round
    // together.
    odd.pattern = "A4 . .";
    loop.tracks.push_back(odd);
    const std::vector<std::string> faults = loop.Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("don't divide"), std::string::npos) << faults[0];
}

}  // namespace

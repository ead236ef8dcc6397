#pragma once
// A music loop as content (asset "MusicLoop", content/sounds/music/NAME.json): tracks of notes on
// synthesised instruments, one token per step:
//
//   "pattern": "C4 - E4 . G4 - - . x ."
//     C4, F#3, Bb2   a note (octave 4 holds middle C); it sounds until the next token that isn't "-"
//     -              the note before goes on through this step
//     .              silence
//     x              the instrument's own sound (its frequency and envelope): drums
//
// Every track repeats until the longest one ends, so its length must divide the loop's. Tails that run
// past the end wrap around to the start, so the loop joins without a click.
#include <string>
#include <vector>

#include "engine/audio/SoundEffect.h"

namespace engine {

template <class T>
class TypeBuilder;

struct MusicTrack {
    SynthVoice instrument;
    std::string pattern;
    /// -1 all left, 1 all right.
    float pan = 0;
    static void Reflect(TypeBuilder<MusicTrack>& t);
};

/// One step of a pattern: a note to start (frequency, in steps), or nothing new.
struct MusicNote {
    int step = 0;
    int steps = 1;
    /// 0: the instrument's own sound (token "x").
    float frequency = 0;
};

struct MusicLoop {
    float tempo = 110;  // beats per minute
    int stepsPerBeat = 4;
    /// Peak of the rendered loop, as a share of full scale.
    float volume = 0.25f;
    std::vector<MusicTrack> tracks;

    float StepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    /// Steps in the loop: the longest track's.
    int Steps() const;
    std::vector<std::string> Faults() const;
    static void Reflect(TypeBuilder<MusicLoop>& t);
};

/// Reads a pattern into notes and its number of steps; false with `error` naming the bad token.
bool ParsePattern(const std::string& pattern, std::vector<MusicNote>& notes, int& steps, std::string& error);

/// Renders the loop as interleaved stereo float samples, exactly Steps() * StepSeconds() long.
std::vector<float> RenderMusic(const MusicLoop& loop, int rate);

}  // namespace engine

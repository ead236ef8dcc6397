#pragma once
// What plays when (asset "SoundCueTable", content/sounds/Cues.json). Game code names a cue ("EnemyHit",
// "CageBroken"); the table says which sound it plays and how loud, by level for cues that carry one
// (a hit's speed), and what the music does on each level event.
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// One step of a cue: from this level up (a hit's speed in m/s, a blow's damage), this sound.
struct SoundCueLevel {
    float from = 0;
    std::string sound;
    float volume = 1;
    static void Reflect(engine::TypeBuilder<SoundCueLevel>& t);
};

struct SoundCue {
    std::string cue;
    /// In rising order of `from`; below the first one the cue is silent.
    std::vector<SoundCueLevel> levels;
    static void Reflect(engine::TypeBuilder<SoundCue>& t);
};

/// A level event ("LevelLoaded", "LevelStarted", "LevelWin", ...): a cue to play and the music to
/// change to ("" leaves it; `stopMusic` ends it).
struct LevelEventSound {
    std::string event;
    std::string cue;
    std::string music;
    bool stopMusic = false;
    static void Reflect(engine::TypeBuilder<LevelEventSound>& t);
};

struct SoundCueTable {
    std::vector<SoundCue> cues;
    std::vector<LevelEventSound> levelEvents;
    /// Metres from the camera's centre at which a sound is panned as far as it goes.
    float panWidth = 8;
    /// How far to the side that is (1: all in one ear).
    float panAmount = 0.6f;

    const SoundCue* Find(const std::string& cue) const;
    const LevelEventSound* FindEvent(const std::string& event) const;
    /// The level a cue plays at `level`, or nullptr (an unknown cue, or below its first level).
    const SoundCueLevel* Pick(const std::string& cue, float level) const;
    std::vector<std::string> Faults() const;
    static void Reflect(engine::TypeBuilder<SoundCueTable>& t);
};

}  // namespace game

#pragma once
// The game's one door to sound: code that makes something happen names its cue, and the cue table
// (content/sounds/Cues.json) says what that sounds like. Without an audio system (tests, tools)
// every call does nothing.
//
//   GameSounds::Play("ButtonClick");
//   GameSounds::Play("EnemyHit", hitPoint, speed);   // panned by where, picked by how hard
#include <string>

#include "engine/core/Math.h"

namespace game {

enum class EffectType : int;
struct SoundCueTable;

class GameSounds {
public:
    /// Content path of the cue table.
    static constexpr const char* TablePath = "sounds/Cues.json";

    /// Plays a cue in the middle; true when a sound started.
    static bool Play(const std::string& cue, float level = 0);
    /// Plays a cue panned toward where it happens.
    static bool Play(const std::string& cue, const engine::Vector3& position, float level = 0);
    /// The sound of a pooled effect, for the effects that have one in the table ("Effect.Attach").
    static void PlayEffect(EffectType type, const engine::Vector3& position);
    /// A level event: its cue and the music it calls for.
    static void LevelEvent(const std::string& event);

    /// The table in use (loaded on first use), or nullptr when it can't be read.
    static const SoundCueTable* Table();
    /// Uses `table` instead of the content file (nullptr: back to the file). For tests.
    static void SetTable(const SoundCueTable* table);
};

}  // namespace game

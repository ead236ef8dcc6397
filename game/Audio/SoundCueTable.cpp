/*
 * Looks up which sound a cue plays at a given level and what a level event does, and checks the
 * table that holds both. The Reflect functions bind content field names to members, and the
 * table's also hooks Faults into validation. The lookups rely on rules that Faults checks, such as
 * unique cue names and rising levels, and don't test them again.
 */
#include "game/Audio/SoundCueTable.h"

#include <cmath>
#include <set>

#include "engine/content/Reflection.h"

namespace game {

void SoundCueLevel::Reflect(engine::TypeBuilder<SoundCueLevel>& t) {
    t.Field("from", &SoundCueLevel::from)
        .Field("sound", &SoundCueLevel::sound)
        .Field("volume", &SoundCueLevel::volume);
}

void SoundCue::Reflect(engine::TypeBuilder<SoundCue>& t) {
    t.Field("cue", &SoundCue::cue).Field("levels", &SoundCue::levels);
}

void LevelEventSound::Reflect(engine::TypeBuilder<LevelEventSound>& t) {
    t.Field("event", &LevelEventSound::event)
        .Field("cue", &LevelEventSound::cue)
        .Field("music", &LevelEventSound::music)
        .Field("stopMusic", &LevelEventSound::stopMusic);
}

void SoundCueTable::Reflect(engine::TypeBuilder<SoundCueTable>& t) {
    t.Field("cues", &SoundCueTable::cues)
        .Field("levelEvents", &SoundCueTable::levelEvents)
        .Field("panWidth", &SoundCueTable::panWidth)
        .Field("panAmount", &SoundCueTable::panAmount);
    t.Validate([](const SoundCueTable& table, std::vector<std::string>& faults) {
        for (std::string& fault : table.Faults())
            faults.push_back(std::move(fault));
    });
}

// Scans in order, so the first match wins. The pointer goes into the table's own vector and lasts
// only while that stays unchanged.
const SoundCue* SoundCueTable::Find(const std::string& cue) const {
    for (const SoundCue& c : cues)
        if (c.cue == cue) return &c;
    return nullptr;
}

const LevelEventSound* SoundCueTable::FindEvent(const std::string& event) const {
    for (const LevelEventSound& e : levelEvents)
        if (e.event == event) return &e;
    return nullptr;
}

const SoundCueLevel* SoundCueTable::Pick(const std::string& cue, float level) const {
    const SoundCue* c = Find(cue);
    if (!c) return nullptr;
    const SoundCueLevel* picked = nullptr;
    // The last step not above `level` wins, which is right only because the steps rise. With steps
    // from 0, 3 and 6, level 4 picks the second and level 6 the third, while level -1 leaves
    // nullptr.
    for (const SoundCueLevel& l : c->levels)
        if (level >= l.from) picked = &l;
    return picked;
}

std::vector<std::string> SoundCueTable::Faults() const {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (size_t i = 0; i < cues.size(); ++i) {
        const SoundCue& c = cues[i];
        const std::string where = "cues[" + std::to_string(i) + "] (" + c.cue + "): ";
        if (c.cue.empty()) faults.push_back(where + "a cue needs a name");
        // insert reports false for a name already seen. Find would never reach the second entry,
        // so its levels could not play.
        if (!seen.insert(c.cue).second) faults.push_back(where + "the cue is listed twice");
        if (c.levels.empty()) faults.push_back(where + "a cue needs at least one level");
        for (size_t j = 0; j < c.levels.size(); ++j) {
            const SoundCueLevel& l = c.levels[j];
            if (l.sound.empty()) faults.push_back(where + "levels[" + std::to_string(j) + "] names no sound");
            if (!std::isfinite(l.volume) || l.volume < 0 || l.volume > 1)
                faults.push_back(where + "levels[" + std::to_string(j) + "]: volume must be between 0 and 1");
            // Equal values are refused too: with steps from 0, 2 and 2, Pick would pass over the
            // second every time.
            if (!std::isfinite(l.from) || (j > 0 && l.from <= c.levels[j - 1].from))
                faults.push_back(where + "levels must rise in \"from\"");
        }
    }
    for (size_t i = 0; i < levelEvents.size(); ++i) {
        const LevelEventSound& e = levelEvents[i];
        const std::string where = "levelEvents[" + std::to_string(i) + "]: ";
        if (e.event.empty()) faults.push_back(where + "names no event");
        // An event may leave its cue empty and only change the music.
        if (!e.cue.empty() && !Find(e.cue))
            faults.push_back(where + "the cue \"" + e.cue + "\" is not in cues");
    }
    // GameSounds divides by panWidth when it pans, so zero must not pass.
    if (!std::isfinite(panWidth) || panWidth <= 0) faults.push_back("panWidth must be greater than 0");
    if (!std::isfinite(panAmount) || panAmount < 0 || panAmount > 1)
        faults.push_back("panAmount must be between 0 and 1");
    return faults;
}

}  // namespace game

#include "game/Audio/GameSounds.h"

#include <algorithm>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Audio/SoundCueTable.h"
#include "game/Effects/EffectType.h"

namespace game {

namespace {

struct TableHolder {
    const SoundCueTable* overridden = nullptr;
    engine::Asset<SoundCueTable> loaded;
    const engine::ContentLibrary* from = nullptr;  // the library it was read from
    bool failed = false;
};

TableHolder& Holder() {
    static TableHolder holder;
    return holder;
}

float PanOf(const SoundCueTable& table, const engine::Vector3& position) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return 0;
    const float dx = position.x - camera->transform()->Position().x;
    return std::clamp(dx / table.panWidth, -1.0f, 1.0f) * table.panAmount;
}

bool PlayCue(const std::string& cue, float pan, float level) {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return false;
    const SoundCueTable* table = GameSounds::Table();
    if (!table) return false;
    if (!table->Find(cue)) {
        // A cue the code names and the table lacks is a typo or a missing entry: said once.
        static std::set<std::string> told;
        if (told.insert(cue).second)
            engine::Log::Warning("No sound cue \"{}\" in {}", cue, GameSounds::TablePath);
        return false;
    }
    const SoundCueLevel* picked = table->Pick(cue, level);
    if (!picked) return false;
    return audio->Play(picked->sound, {picked->volume, pan});
}

}  // namespace

const SoundCueTable* GameSounds::Table() {
    TableHolder& h = Holder();
    if (h.overridden) return h.overridden;
    engine::ContentLibrary* library = engine::ContentLibrary::Current();
    if (h.from != library) {
        h.loaded = {};
        h.failed = false;
        h.from = library;
    }
    if (!h.loaded && !h.failed && library) {
        h.loaded = library->LoadAsset<SoundCueTable>(TablePath);
        h.failed = !h.loaded;  // logged by the library; asked once, not on every blow
    }
    return h.loaded.Get();
}

void GameSounds::SetTable(const SoundCueTable* table) {
    Holder().overridden = table;
}

bool GameSounds::Play(const std::string& cue, float level) {
    return PlayCue(cue, 0, level);
}

bool GameSounds::Play(const std::string& cue, const engine::Vector3& position, float level) {
    if (!engine::AudioSystem::Current()) return false;
    const SoundCueTable* table = Table();
    return table && PlayCue(cue, PanOf(*table, position), level);
}

void GameSounds::PlayEffect(EffectType type, const engine::Vector3& position) {
    if (!engine::AudioSystem::Current()) return;
    // Most effects have a sound; those that don't (damage marks, muzzle flashes) are left out of
    // the table on purpose: their blow or shot has its own cue.
    const std::string cue = "Effect." + EffectTypeName(type);
    if (const SoundCueTable* table = Table(); table && table->Find(cue)) Play(cue, position);
}

void GameSounds::LevelEvent(const std::string& event) {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    const SoundCueTable* table = Table();
    if (!table) return;
    const LevelEventSound* e = table->FindEvent(event);
    if (!e) return;
    if (e->stopMusic)
        audio->PlayMusic("");
    else if (!e->music.empty())
        audio->PlayMusic(e->music);
    if (!e->cue.empty()) PlayCue(e->cue, 0, 0);
}

}  // namespace game

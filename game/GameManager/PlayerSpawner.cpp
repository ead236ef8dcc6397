/*
 * Puts the main hero and its side heroes into the scene and directs the camera around them. Start
 * picks a template and spawns through GeneralObjects, which holds the heroes; SpawnPlayer does the
 * same for a later replacement. Both paths end in AfterMainHero, which sends the camera to the
 * menu mark and adds the side heroes. The camera turns to the hero only when the level's
 * LevelStarted event fires.
 */
#include <fmt/format.h>

#include "game/GameManager/PlayerSpawner.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/CameraControll/CameraController.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/Move/WebShooter.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/SkinManager.h"
#include "game/Units/PlayerController.h"

namespace game {

void PlayerSpawner::Awake() {
    _instance.Reset(this);
    // Only the renderer is switched off; SpawnPosition still reads the marker's transform.
    if (engine::MeshRenderer* marker = _spawnPosition.Get()) marker->SetEnabled(false);
}

void PlayerSpawner::Start() {
    InitSpawnPlayer(StartTemplate());
    GeneralObjects* general = GeneralObjects::Instance();
    CameraController* cam = general ? general->CameraController() : nullptr;
    // Moves the camera to the mark at once, in addition to the target that AfterMainHero has
    // already set.
    if (cam && _cameraMainMenuTrasform) cam->transform()->SetPosition(_cameraMainMenuTrasform->Position());
    if (LevelController* level = GameController::CurrentLevel()) {
        // Remembers the level subscribed to, so that OnDestroy unsubscribes from that same one,
        // whatever CurrentLevel returns by then.
        _level.Reset(level);
        level->LevelStarted.Subscribe(this, &PlayerSpawner::OnLevelStarted);
    }
}

void PlayerSpawner::OnDestroy() {
    if (LevelController* level = _level.Get())
        level->LevelStarted.Unsubscribe(this, &PlayerSpawner::OnLevelStarted);
    if (_instance.Get() == this) _instance.Reset();
}

const engine::Prefab& PlayerSpawner::StartTemplate() const {
    // The hero comes in the skin the player chose (or the run's --skin); a level scene run on its own,
    // without skins or a progress record, places the default hero.
    const bool chosen = CardsCounter::LaunchSkin() || ProgressObserver::Instance();
    // Both are needed: a reason to use a chosen skin, and a SkinManager to supply its template.
    if (!chosen || !SkinManager::Instance()) return _defaultPlayerControllerTemplate;
    try {
        return SkinManager::GetSkin(CardsCounter::HeroSkin());
    } catch (const std::exception& e) {
        // A skin that cannot be fetched costs only the look: the level still gets its hero.
        engine::Log::Error("{0}; the hero comes in the default skin", e.what());
        return _defaultPlayerControllerTemplate;
    }
}

engine::Vector3 PlayerSpawner::SpawnPosition() const {
    // Without a marker, the spawner's own position serves.
    return _spawnPosition ? _spawnPosition->transform()->Position() : transform()->Position();
}

void PlayerSpawner::InitSpawnPlayer(const engine::Prefab& hero) {
    GeneralObjects* general = GeneralObjects::Instance();
    if (!general) {
        engine::Log::Error("PlayerSpawner: the scene has no GeneralObjects to register the hero with");
        return;
    }
    // The hero must be registered before AfterMainHero, which reads it back from GeneralObjects.
    general->SetSkin(hero, SpawnPosition());
    AfterMainHero();
}

void PlayerSpawner::SpawnPlayer(const engine::Prefab& hero) {
    GeneralObjects* general = GeneralObjects::Instance();
    if (!general) {
        engine::Log::Error("PlayerSpawner: the scene has no GeneralObjects to register the hero with");
        return;
    }
    general->SetNewSkin(hero, SpawnPosition());
    AfterMainHero();
}

// Expects GeneralObjects to exist; both callers have checked it. A missing hero only skips the
// event, while the camera and the side heroes are still handled.
void PlayerSpawner::AfterMainHero() {
    GeneralObjects* general = GeneralObjects::Instance();
    if (PlayerController* hero = general->PlayerController())
        engine::EventLog::Record("HeroSpawned", {{"skin", SkinTypeName(hero->SkinType())}});
    if (CameraController* cam = general->CameraController(); cam && _cameraMainMenuTrasform)
        cam->SetTargetTransform(_cameraMainMenuTrasform.Get());
    SpawnSidePlayers();
}

void PlayerSpawner::OnLevelStarted() {
    GeneralObjects* general = GeneralObjects::Instance();
    if (!general) return;
    // Looked up when the event fires, so a hero swapped in since Start is the one followed.
    PlayerController* hero = general->PlayerController();
    if (CameraController* cam = general->CameraController(); cam && hero && hero->Hips())
        cam->SetTargetTransform(hero->Hips());
}

// Call after the main hero is registered: its skin is taken off the list first, which keeps a side
// hero from wearing it.
void PlayerSpawner::SpawnSidePlayers() {
    GeneralObjects* general = GeneralObjects::Instance();
    if (!general || _sidePlayersCount <= 0) return;
    std::vector<SkinType> types = SkinManager::GetSkinTypes();
    if (PlayerController* main = general->PlayerController()) {
        const auto mainSkin = static_cast<SkinType>(main->SkinType());
        std::erase(types, mainSkin);
    }
    const engine::Vector3 spawn = SpawnPosition();
    for (int i = 0; i < _sidePlayersCount; ++i) {
        // Every side hero wears a skin of its own; when the list runs out the rest are left out.
        if (types.empty()) {
            engine::Log::Warning("PlayerSpawner: only {0} of {1} side heroes have a skin to wear", i,
                                 _sidePlayersCount);
            return;
        }
        // The upper bound is size - 1, the last valid index, and the list is known not to be empty
        // here.
        const int index = engine::Random::Range(0, static_cast<int>(types.size()) - 1);
        const SkinType type = types[static_cast<size_t>(index)];
        // Removing the type keeps later rounds from drawing it again. It was copied out first,
        // because the erase shifts the list.
        types.erase(types.begin() + index);
        PlayerController* hero = GeneralObjects::CreateHero(SkinManager::GetSkin(type));
        // A failed creation still uses up its round and its skin, so fewer side heroes appear.
        if (!hero) continue;
        const glm::vec2 r = engine::Random::InsideUnitCircle();
        const float s = static_cast<float>(_randomPositionScale.Value());
        // Scatters the hero in the x-y plane around the spawn point and leaves z alone: a circle
        // point (0.5, -0.2) with scale 3 shifts it by (1.5, -0.6, 0).
        GeneralObjects::PlaceHero(hero, spawn + engine::Vector3(r.x * s, r.y * s, 0));
        if (WebShooter* shooter = GeneralObjects::ShooterOf(hero))
            shooter->SetDistance(static_cast<float>(_randomWebDistance.Value()));
        general->AddSidePlayer(hero);
    }
}

void PlayerSpawner::Reflect(engine::TypeBuilder<PlayerSpawner>& t) {
    t.Field("_spawnPosition", &PlayerSpawner::_spawnPosition)
        .Field("_cameraMainMenuTrasform", &PlayerSpawner::_cameraMainMenuTrasform)
        .Field("_defaultPlayerControllerTemplate", &PlayerSpawner::_defaultPlayerControllerTemplate)
        .Field("_sidePlayersCount", &PlayerSpawner::_sidePlayersCount)
        .Field("_randomPositionScale", &PlayerSpawner::_randomPositionScale)
        .Field("_randomWebDistance", &PlayerSpawner::_randomWebDistance)
        .Validate([](const PlayerSpawner& s, std::vector<std::string>& faults) {
            if (s._sidePlayersCount < 0)
                faults.push_back(
                    fmt::format("_sidePlayersCount must be 0 or more (got {0})", s._sidePlayersCount));
            for (auto [name, range] : {std::pair{"_randomPositionScale", &s._randomPositionScale},
                                       std::pair{"_randomWebDistance", &s._randomWebDistance}}) {
                // The two checks are independent, so one range can report twice: Min -1 with Max
                // -2 fails both. A range that passes both has no negative bound, since Max is at
                // least Min.
                if (range->Min > range->Max)
                    faults.push_back(
                        fmt::format("{0}.Min must not exceed Max ({1} > {2})", name, range->Min, range->Max));
                if (range->Min < 0)
                    faults.push_back(fmt::format("{0}.Min must be 0 or more (got {1})", name, range->Min));
            }
        });
}

}  // namespace game

#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Frame/MinMaxValue.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class LevelController;
class PlayerController;

/// Creates the hero and its side heroes at the spawn mark.
class PlayerSpawner : public engine::Component {
public:
    /// The scene's spawner (null when there is none).
    static PlayerSpawner* Instance() { return _instance.Get(); }

    /// Replaces the heroes (the shop's choice while the level scene is open).
    void SpawnPlayer(const engine::Prefab& hero);
    /// Places the first hero (the shop's choice, or the default one when the level runs alone).
    void InitSpawnPlayer(const engine::Prefab& hero);
    /// Adds the side heroes, each in a skin of its own and none in the main hero's.
    void SpawnSidePlayers();

    /// The spawn point.
    engine::Vector3 SpawnPosition() const;

    static void Reflect(engine::TypeBuilder<PlayerSpawner>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const engine::Prefab& StartTemplate() const;
    void AfterMainHero();
    // Stands in for the start screen until it exists: once play begins the camera follows the hero.
    void OnLevelStarted();

    static inline engine::Ref<PlayerSpawner> _instance;
    engine::Ref<engine::MeshRenderer> _spawnPosition;
    engine::Ref<engine::Transform> _cameraMainMenuTrasform;
    engine::Prefab _defaultPlayerControllerTemplate;
    int _sidePlayersCount = 0;
    MinMaxValue _randomPositionScale;
    MinMaxValue _randomWebDistance;
    engine::Ref<LevelController> _level;
};

}  // namespace game

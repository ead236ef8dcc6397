#pragma once
#include <functional>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraController;
class FinishGirl;
class PlayerController;
class Prison;
class Unit;
class WebShooter;

/// The level's registry of its main objects: the hero units, the prison, the captive, the camera.
class GeneralObjects : public engine::Component {
public:
    /// The scene's registry (null when there is none).
    static GeneralObjects* Instance() { return _instance.Get(); }

    /// The main hero: the one input, camera and interface follow (it keeps naming the last hero to die).
    game::PlayerController* PlayerController() const { return _playerController.Get(); }
    /// Every living hero unit, main hero included, in registration order.
    std::vector<game::PlayerController*> PlayerControllers() const;
    game::Prison* Prison() const { return _prison.Get(); }
    game::FinishGirl* FinishGirl() const { return _finishGirl.Get(); }
    game::CameraController* CameraController() const { return _cameraController.Get(); }

    /// A hero died: it leaves the list; when it was the main hero, the last one added takes over.
    void OnPlayerDie(Unit* unit);
    /// Registers a side hero.
    void AddSidePlayer(game::PlayerController* hero);
    /// Replaces every hero by one made from `hero` (a template, or a live object to copy), placed at
    /// `spawn` and hanging from a web 12 units above it. Returns the new main hero.
    game::PlayerController* SetSkin(const engine::Prefab& hero, const engine::Vector3& spawn);
    game::PlayerController* SetSkin(const game::PlayerController* hero, const engine::Vector3& spawn);
    /// The same, for a hero chosen in the shop while the level scene is open.
    game::PlayerController* SetNewSkin(const engine::Prefab& hero, const engine::Vector3& spawn);
    game::PlayerController* SetNewSkin(const game::PlayerController* hero, const engine::Vector3& spawn);
    /// Destroys every registered hero (the list itself is left as it is).
    void DestroySidePlayers();

    /// How high above a hero its web's anchor starts.
    static constexpr float kWebHeight = 12;
    /// Makes a hero from a template (null, with an error line, when it holds no hero).
    static game::PlayerController* CreateHero(const engine::Prefab& hero);
    static game::PlayerController* CreateHero(const game::PlayerController* hero);
    /// Puts a new hero at `at` and its web shooter `kWebHeight` above it.
    static void PlaceHero(game::PlayerController* hero, const engine::Vector3& at);
    /// The hero's web shooter (null when it has none).
    static WebShooter* ShooterOf(const game::PlayerController* hero);

    static void Reflect(engine::TypeBuilder<GeneralObjects>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    game::PlayerController* ReplaceHeroes(game::PlayerController* hero, const engine::Vector3& spawn);
    void Watch(game::PlayerController* hero);
    void FollowWithCamera(game::PlayerController* hero);

    static inline engine::Ref<GeneralObjects> _instance;
    engine::Ref<game::PlayerController> _playerController;
    std::vector<engine::Ref<game::PlayerController>> _playerControllers;
    engine::Ref<game::Prison> _prison;
    engine::Ref<game::FinishGirl> _finishGirl;
    engine::Ref<game::CameraController> _cameraController;
};

}  // namespace game

/*
 * Keeps the list of living heroes and decides which of them is the main one, beside references to
 * the prison, the captive and the camera. Awake collects what the scene already holds; heroes
 * added later come in through Watch, which pairs the listing with a Died subscription. Deaths
 * arrive at OnPlayerDie, which shrinks the list and hands the main role on. The skin calls build a
 * new hero first, then ReplaceHeroes clears out the old ones, places the newcomer and points the
 * camera at it.
 */
#include "game/GameManager/GeneralObjects.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/CameraControll/CameraController.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Move/WebShooter.h"
#include "game/Units/PlayerController.h"

namespace game {

void GeneralObjects::Awake() {
    _instance.Reset(this);
    engine::Runtime& rt = engine::Runtime::Get();
    for (game::PlayerController* hero : rt.FindObjectsOfType<game::PlayerController>())
        _playerControllers.emplace_back(hero);
    _prison.Reset(rt.FindObjectOfType<game::Prison>());
    _finishGirl.Reset(rt.FindObjectOfType<game::FinishGirl>());
    _cameraController.Reset(rt.FindObjectOfType<game::CameraController>());
    for (const auto& hero : _playerControllers)
        hero->Died.Subscribe(this, &GeneralObjects::OnPlayerDie);
    // The first hero found starts as the main one; with none in the scene the main reference stays
    // empty until ReplaceHeroes sets it.
    if (!_playerControllers.empty()) _playerController = _playerControllers.front();

    // The touch and web components find the main hero through these links.
    GameplayLinks::MainHero = []() -> engine::Component* {
        // Looked up at each call instead of capturing `this`: the link outlives this registry and
        // gives null once the instance is gone.
        GeneralObjects* g = Instance();
        return g ? g->PlayerController() : nullptr;
    };
    GameplayLinks::MainHeroPosition = []() -> std::optional<engine::Vector3> {
        GeneralObjects* g = Instance();
        game::PlayerController* hero = g ? g->PlayerController() : nullptr;
        if (!hero) return std::nullopt;
        return hero->Position();
    };
}

void GeneralObjects::OnDestroy() {
    for (const auto& hero : _playerControllers)
        if (hero) hero->Died.Unsubscribe(this, &GeneralObjects::OnPlayerDie);
    // A newer registry may have taken the slot in its Awake; only the one still named there clears
    // it.
    if (_instance.Get() == this) _instance.Reset();
}

std::vector<game::PlayerController*> GeneralObjects::PlayerControllers() const {
    // A copy, so callers can walk it while a death shrinks the list itself.
    std::vector<game::PlayerController*> out;
    for (const auto& hero : _playerControllers)
        if (hero) out.push_back(hero.Get());
    return out;
}

void GeneralObjects::OnPlayerDie(Unit* unit) {
    // Removed before the successor is picked, so back() can't be the dead hero. Heroes A, B, C
    // with A as main: A's death leaves B and C, and C takes over; B's death instead leaves A as
    // main.
    std::erase_if(_playerControllers, [unit](const engine::Ref<game::PlayerController>& h) {
        return !h || static_cast<Unit*>(h.Get()) == unit;
    });
    if (static_cast<Unit*>(_playerController.Get()) != unit || _playerControllers.empty()) return;
    _playerController = _playerControllers.back();
    if (WebShooter* shooter = ShooterOf(_playerController.Get())) shooter->SetDistance(0);
    FollowWithCamera(_playerController.Get());
}

void GeneralObjects::Watch(game::PlayerController* hero) {
    hero->Died.Subscribe(this, &GeneralObjects::OnPlayerDie);
    _playerControllers.emplace_back(hero);
}

void GeneralObjects::AddSidePlayer(game::PlayerController* hero) {
    if (!hero) return;
    Watch(hero);
}

void GeneralObjects::FollowWithCamera(game::PlayerController* hero) {
    if (game::CameraController* cam = CameraController(); cam && hero) cam->SetTargetTransform(hero->Hips());
}

void GeneralObjects::DestroySidePlayers() {
    for (const auto& ref : _playerControllers) {
        game::PlayerController* hero = ref.Get();
        if (!hero) continue;
        // OnPlayerDie erases from the list being walked here, so a Died raised during the removal
        // must not reach it.
        hero->Died.Unsubscribe(this, &GeneralObjects::OnPlayerDie);
        // A shooter outside the hero's own hierarchy would be left hanging in the level.
        if (WebShooter* shooter = ShooterOf(hero);
            shooter && !shooter->transform()->IsChildOf(hero->transform()))
            engine::Object::Destroy(shooter->gameObject());
        engine::Object::Destroy(hero->gameObject());
    }
}

game::PlayerController* GeneralObjects::ReplaceHeroes(game::PlayerController* hero,
                                                      const engine::Vector3& spawn) {
    DestroySidePlayers();
    // Destruction takes effect at the end of the frame, so without this the old heroes could still
    // be listed as living beside the new one.
    _playerControllers.clear();
    if (!hero) return nullptr;
    _playerController.Reset(hero);
    PlaceHero(hero, spawn);
    Watch(hero);
    FollowWithCamera(hero);
    return hero;
}

game::PlayerController* GeneralObjects::SetSkin(const engine::Prefab& hero, const engine::Vector3& spawn) {
    return ReplaceHeroes(CreateHero(hero), spawn);
}

game::PlayerController* GeneralObjects::SetSkin(const game::PlayerController* hero,
                                                const engine::Vector3& spawn) {
    // The copy is made before ReplaceHeroes runs, so `hero` may itself be one of the heroes about
    // to be destroyed.
    return ReplaceHeroes(CreateHero(hero), spawn);
}

game::PlayerController* GeneralObjects::SetNewSkin(const engine::Prefab& hero, const engine::Vector3& spawn) {
    // SetSkin removes every registered hero once; nothing is destroyed twice.
    return SetSkin(hero, spawn);
}

game::PlayerController* GeneralObjects::SetNewSkin(const game::PlayerController* hero,
                                                   const engine::Vector3& spawn) {
    return SetSkin(hero, spawn);
}

game::PlayerController* GeneralObjects::CreateHero(const engine::Prefab& hero) {
    engine::GameObject* go = hero ? engine::Instantiate(hero) : nullptr;
    game::PlayerController* created = go ? go->GetComponentInChildren<game::PlayerController>(true) : nullptr;
    if (!created) {
        engine::Log::Error("The hero template {0} holds no PlayerController", hero ? hero.Path() : "(none)");
        if (go) engine::Object::Destroy(go);
    }
    return created;
}

game::PlayerController* GeneralObjects::CreateHero(const game::PlayerController* hero) {
    if (!hero) {
        engine::Log::Error("No hero template to create the hero from");
        return nullptr;
    }
    return engine::Instantiate(hero);
}

void GeneralObjects::PlaceHero(game::PlayerController* hero, const engine::Vector3& at) {
    if (!hero) return;
    // The root moves first: a shooter inside the same hierarchy would otherwise be carried along
    // after being placed. For `at` = (0, 5, 0) the shooter ends at (0, 17, 0).
    hero->transform()->Root()->SetPosition(at);
    if (WebShooter* shooter = ShooterOf(hero))
        shooter->transform()->SetPosition(at + engine::Vector3(0, kWebHeight, 0));
}

WebShooter* GeneralObjects::ShooterOf(const game::PlayerController* hero) {
    if (!hero) return nullptr;
    // When the link is empty or of another type the cast gives null and the search below takes
    // over.
    if (auto* shooter = dynamic_cast<WebShooter*>(hero->WebShooter())) return shooter;
    // The shooter may sit beside the hero in its template rather than be linked from it.
    engine::Transform* root = const_cast<game::PlayerController*>(hero)->transform()->Root();
    return root->gameObject()->GetComponentInChildren<WebShooter>(true);
}

}  // namespace game

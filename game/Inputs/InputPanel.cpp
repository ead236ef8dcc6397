/*
 * Turns presses on the panel into Tap, HoldTap and TapUp events that carry a world point and the
 * collider found there. A pointer press starts a coroutine that polls the pointer, tells a tap
 * from a hold by time, and converts the screen position to world data for every event it raises.
 * Start also subscribes to the level's two end events; whichever comes first unsubscribes from
 * both and deactivates the panel.
 */
#include "game/Inputs/InputPanel.h"

#include <glm/geometric.hpp>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSubsystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Inputs/GameplayLinks.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// The primary pointer from the same source the interface event system reads: the input layer, or
// the injected state when the runtime runs without one (tests).
engine::PointerState ReadPointer() {
    engine::PointerState s;
    if (engine::InputSubsystem::Current()) {
        s.pressed = engine::Input::PointerPressed();
        s.position = engine::Input::PointerPosition();
        s.present = true;
    } else if (auto* events = engine::EventSystem::Current()) {
        s = events->Injected();
    }
    return s;
}

}  // namespace

void InputPanel::Reflect(engine::TypeBuilder<InputPanel>& t) {
    t.Field("_ignoreRaycast", &InputPanel::_ignoreRaycast);
}

void InputPanel::Awake() {
    // A panel that finds more than one active panel in the scene logs an error and leaves
    // _instance as it was.
    int active = 0;
    for (InputPanel* p : engine::Runtime::Get().FindObjectsOfType<InputPanel>())
        if (p->gameObject()->ActiveInHierarchy()) ++active;
    if (active > 1) {
        engine::Log::Error("There are two InputPanels on the Scene!");
        return;
    }
    _instance.Reset(this);
}

void InputPanel::Start() {
    LevelFinishEvents level = GameplayLinks::FindLevelFinish();
    if (!level.Usable()) return;  // a scene without a level controller keeps its input
    _levelOwner = level.Owner;
    _levelWin = level.LevelWin;
    _levelFeild = level.LevelFeild;
    _levelFeild->Subscribe(this, &InputPanel::OnLevelFinish);
    _levelWin->Subscribe(this, &InputPanel::OnLevelFinish);
}

void InputPanel::OnDestroy() {
    UnsubscribeLevel();
}

void InputPanel::UnsubscribeLevel() {
    // The event pointers are only valid while their owner lives, so it is checked before they are
    // touched. Clearing the owner makes a repeated call harmless, as when OnDestroy follows
    // OnLevelFinish.
    if (_levelOwner) {
        _levelFeild->Unsubscribe(this, &InputPanel::OnLevelFinish);
        _levelWin->Unsubscribe(this, &InputPanel::OnLevelFinish);
    }
    _levelOwner.Reset();
    _levelWin = _levelFeild = nullptr;
}

void InputPanel::OnLevelFinish() {
    UnsubscribeLevel();
    gameObject()->SetActive(false);
}

void InputPanel::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // A new press drops the check still running for an earlier one, so two checks never raise
    // events side by side.
    StopAllCoroutines();
    StartCoroutine(CorCheckTouch());
}

// Decides once, after kTapTime: a pointer already released gives Tap and then TapUp, while one
// still pressed gives HoldTap on each fixed step until its release gives TapUp. A hold therefore
// never raises Tap.
engine::Routine InputPanel::CorCheckTouch() {
    co_await engine::WaitForSeconds(kTapTime);
    engine::PointerState pointer = ReadPointer();
    if (!pointer.pressed) {
        const InputData data = GetInputData(pointer.position);
        Raise(Tap, "Tap", data);
        Raise(TapUp, "TapUp", data);
        co_return;
    }
    while (true) {
        pointer = ReadPointer();
        const InputData data = GetInputData(pointer.position);
        // Release is tested before HoldTap is raised, so TapUp is the last event of a hold and
        // uses the pointer position read in that same pass.
        if (!pointer.pressed) {
            Raise(TapUp, "TapUp", data);
            co_return;
        }
        Raise(HoldTap, "HoldTap", data);
        co_await engine::WaitForFixedUpdate();
    }
}

void InputPanel::Raise(const InputHandler& handler, const char* name, const InputData& data) {
    const engine::Collider* hit = data.HitCollider.Get();
    // The event is logged before the handlers run, so its entry precedes whatever they record; a
    // touch that hit nothing logs an empty collider name.
    engine::EventLog::Record(name, {{"x", data.Point.x},
                                    {"y", data.Point.y},
                                    {"z", data.Point.z},
                                    {"collider", hit ? hit->gameObject()->Name() : std::string()}});
    handler.Invoke(data);
}

InputData InputPanel::GetInputData(const Vector2& screenPosition) const {
    InputData data;
    const std::optional<Vector3> heroPosition = GameplayLinks::FindMainHeroPosition();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        // Nothing to look through: the hero's plane at the origin is the only sensible answer.
        data.Point = Vector3(0, 0, heroPosition ? heroPosition->z : 0.0f);
        return data;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    engine::RaycastHit hit;
    // The mask is inverted: layers set in _ignoreRaycast are the ones the ray passes through.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, ~_ignoreRaycast,
                                 engine::QueryTriggerInteraction::UseGlobal)) {
        data.Point = hit.point;
        data.HitCollider = hit.collider;
        return data;
    }
    const Vector3 cameraPosition = camera->transform()->Position();
    // Without a hero, take the play plane z = 0 straight in front of the camera.
    const Vector3 hero = heroPosition ? *heroPosition : Vector3(cameraPosition.x, cameraPosition.y, 0);
    // Over empty sky the point lies d along the view ray in x and y, with z then set to the hero's
    // plane. If d is 10, a camera at (0, 0, -10) and a ray direction of (0.6, 0, 0.8) give x = 6,
    // y = 0 and z = hero.z. HitCollider stays empty, which tells listeners that nothing was hit.
    const float d = glm::distance(cameraPosition, hero) - kSkyInset;
    data.Point =
        Vector3(cameraPosition.x + ray.direction.x * d, cameraPosition.y + ray.direction.y * d, hero.z);
    return data;
}

}  // namespace game

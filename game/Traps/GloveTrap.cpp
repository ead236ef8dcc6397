/*
 * Drives a punching glove with one endless coroutine, moving it by physics steps between a default
 * place and a target. The coroutine opens the damager's hurting window and raises the moving flag
 * for the outward stroke only. Collisions arrive separately and read that flag to decide whether a
 * hero is thrown, so damage and push are two independent effects that share the same timing.
 */
#include "game/Traps/GloveTrap.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Time.h"
#include "game/Audio/GameSounds.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Traps/MultiTrapDamager.h"
#include "game/Units/PlayerController.h"

namespace game {

namespace {
// The tolerance can be this small because MoveTowards ends on the target itself instead of
// overshooting it.
constexpr float kArrived = 0.00001f;
}

void GloveTrap::Awake() {
    _gloveTrapDamager = GetComponent<MultiTrapDamager>();
    // With any of these unset the coroutine is not started, so the trap stays idle for good.
    if (!_gloveTrapDamager.Get() || !_glove.Get() || !_target.Get() || !_default.Get()) {
        engine::Log::Error("GloveTrap '{0}' needs a MultiTrapDamager and its glove, target and default",
                           gameObject()->Name());
        return;
    }
    // Every hero is paused by the damager itself, so no delay of its own.
    _gloveTrapDamager->Init(0, _damage);
    StartCoroutine(CorPunch());
}

bool GloveTrap::StepToward(engine::Transform* to, float speed) {
    engine::Transform* glove = _glove.Get();
    // A lost transform counts as arrival, which lets the loops in CorPunch end instead of waiting
    // for a glove that cannot get there.
    if (!glove || !to) return true;
    // The step assumes one call per fixed update: a speed of 5 with a 0.02 s physics step moves
    // the glove 0.1.
    glove->SetPosition(
        engine::math::MoveTowards(glove->Position(), to->Position(), speed * engine::Time::FixedDeltaTime()));
    return glm::distance(glove->Position(), to->Position()) < kArrived;
}

engine::Routine GloveTrap::CorPunch() {
    co_await engine::WaitForSeconds(_startDelay);
    while (_gloveTrapDamager.Get()) {
        // Set before the first step, so that a hero already touching the glove can be hurt from
        // the start of the stroke.
        _gloveTrapDamager->IsDamagable = true;
        _isMoving = true;
        GameSounds::Play("GlovePunch", transform()->Position());
        while (!StepToward(_target.Get(), _speed))
            co_await engine::WaitForFixedUpdate();
        _isMoving = false;
        // Fetched again because the damager may have gone during the waits of the stroke; the loop
        // condition then ends the coroutine after the glove has returned.
        if (MultiTrapDamager* damager = _gloveTrapDamager.Get()) damager->IsDamagable = false;
        co_await engine::WaitForSeconds(_returnDelay);
        while (!StepToward(_default.Get(), _backSpeed))
            co_await engine::WaitForFixedUpdate();
        co_await engine::WaitForSeconds(_activateDelay);
    }
}

void GloveTrap::CheckMove(engine::GameObject* other) {
    if (!_isMoving) return;
    PlayerBone* bone = HeroBoneOn(other);
    if (!bone) return;
    auto* hero = dynamic_cast<PlayerController*>(bone->Unit());
    engine::Transform* glove = _glove.Get();
    if (!hero || !glove) return;
    // The direction runs from the glove to the touched body part, not to the hero as a whole. With
    // the glove at (0, 0, 0), a part at (3, 4, 0) and a force of 10, the push is (6, 8, 0).
    const engine::Vector3 away =
        engine::math::SafeNormalize(other->transform()->Position() - glove->Position());
    hero->Push(away * _force);
    hero->ShotDown();
}

void GloveTrap::OnCollisionEnter(const engine::Collision& collision) {
    CheckMove(collision.gameObject);
}

void GloveTrap::Reflect(engine::TypeBuilder<GloveTrap>& t) {
    t.Field("_startDelay", &GloveTrap::_startDelay)
        .Field("_activateDelay", &GloveTrap::_activateDelay)
        .Field("_returnDelay", &GloveTrap::_returnDelay)
        .Field("_damage", &GloveTrap::_damage)
        .Field("_force", &GloveTrap::_force)
        .Field("_speed", &GloveTrap::_speed)
        .Field("_backSpeed", &GloveTrap::_backSpeed)
        .Field("_glove", &GloveTrap::_glove)
        .Field("_target", &GloveTrap::_target)
        .Field("_default", &GloveTrap::_default)
        .Validate([](const GloveTrap& g, std::vector<std::string>& faults) {
            // Written as a negated comparison so that NaN is reported as well as zero and negative
            // speeds.
            if (!(g._speed > 0))
                faults.push_back(fmt::format(
                    "_speed must be greater than 0 (got {0}): the glove would never reach its target",
                    g._speed));
            if (!(g._backSpeed > 0))
                faults.push_back(
                    fmt::format("_backSpeed must be greater than 0 (got {0}): the glove would never come "
                                "back to punch again",
                                g._backSpeed));
        });
}

}  // namespace game

/*
 * Takes one body part from ragdoll back to animated control. Do moves the part to the returning
 * layer, works out an end time and starts one of two coroutines, depending on whether the bone
 * record has an up target. Both coroutines end in Finish, which sets the final physics state and
 * tells the observer.
 */
#include "game/Ragdoll/BoneRagdollDeactivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Ragdoll/IRagdolledBoneObserver.h"

namespace game {

void BoneRagdollDeactivator::Do(float delay) {
    gameObject()->SetLayer(UnitLayers::ReturningBone);
    // A third of the delay is used: a delay of 3 s puts the end 1 s from now.
    const float d = delay / 3.0f;
    const float end = engine::Time::GameTime() + d;
    if (_boneData.UpTransform)
        StartCoroutine(CorMoveToTarget(end));
    else
        StartCoroutine(CorBlend(d, end));
}

engine::Routine BoneRagdollDeactivator::CorMoveToTarget(float end) {
    if (engine::Collider* collider = _collider.Get()) collider->SetIsTrigger(true);
    // Kinematic and without gravity, so the physics engine doesn't pull the part away while the
    // coroutine places it.
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    engine::Transform* t = transform();
    // Progress is kept in these locals and not read back from the transform, so anything else that
    // moves the part between steps can't bend its path.
    engine::Vector3 position = t->Position();
    engine::Quaternion rotation = t->Rotation();
    while (true) {
        co_await engine::WaitForFixedUpdate();
        if (engine::Time::GameTime() > end) break;
        engine::Transform* target = _boneData.UpTransform.Get();
        // The target can vanish during the move; the part then stops where it is and still goes
        // through Finish.
        if (!target) break;
        const float step = _boneData.UpSpeed * engine::Time::FixedDeltaTime();
        t->SetPositionAndRotation(position, rotation);
        const engine::Vector3 toTarget = target->Position() - position;
        const float distance = glm::length(toTarget);
        // Lands exactly on the target once a step would reach it, which avoids overshoot and keeps
        // the division away from a zero distance. At speed 2 and a 0.02 s step, the part moves
        // 0.04 units.
        position = distance <= step || distance < 0.00001f ? target->Position()
                                                           : position + toTarget / distance * step;
        // The same step serves as the blend fraction: 0.04 covers 4% of the remaining turn each
        // time, so the rotation slows as it nears the target.
        rotation = glm::slerp(rotation, target->Rotation(), glm::clamp(step, 0.0f, 1.0f));
        t->SetPositionAndRotation(position, rotation);
        if (engine::Rigidbody* body = _rigidBody.Get()) body->SetVelocity(engine::Vector3(0));
    }
    Finish();
}

engine::Routine BoneRagdollDeactivator::CorBlend(float duration, float end) {
    co_await engine::WaitForSeconds(duration);
    engine::Transform* t = transform();
    while (engine::Time::GameTime() < end) {
        const float fraction =
            glm::clamp(_boneData.AnimateSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
        t->SetLocalRotation(glm::slerp(t->LocalRotation(), _boneData.Rotation, fraction));
        co_await engine::WaitForFixedUpdate();
    }
    Finish();
}

void BoneRagdollDeactivator::Finish() {
    // An animated part is a kinematic trigger that follows the animator, as it was when created.
    if (engine::Collider* collider = _collider.Get()) collider->SetIsTrigger(true);
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetIsKinematic(true);
    // Reported last, so the observer finds the part's physics state already set.
    if (_ragdolledBoneObserver) _ragdolledBoneObserver->SetRagdollState(RagdollAction::Deactivate);
}

}  // namespace game

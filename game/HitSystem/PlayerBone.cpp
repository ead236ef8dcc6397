/*
 * Passes blows to the hero's unit and caps the part's speed each physics step.
 */
#include "game/HitSystem/PlayerBone.h"

#include "game/HitSystem/HitData.h"
#include "game/Units/IUnit.h"

namespace game {

void PlayerBone::Start() {
    // The base Start fills _ragdolledBone, which the next line reads.
    Bone::Start();
    if (game::RagdolledBone* bone = _ragdolledBone.Get()) _rigidbody = bone->GetBoneData().BoneBody;
}

void PlayerBone::Hit(const HitData& hitData) {
    game::RagdolledBone* bone = _ragdolledBone.Get();
    if (!bone || bone->RagdollState() == RagdollAction::Deactivate) return;
    if (IUnit* unit = Unit()) unit->Hit(hitData);
}

void PlayerBone::FixedUpdate() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    const engine::Vector3 v = body->Velocity();
    const float speedSquared = glm::dot(v, v);
    // Squares avoid a root for slower bodies; at speed 20 with limit 10, velocity is halved.
    if (speedSquared > _maxVelocity * _maxVelocity)
        body->SetVelocity(v * (_maxVelocity / std::sqrt(speedSquared)));
}

}  // namespace game

// The aim: takes the animated rotation as its base (or its own last base when nothing animated the bone),
// slerps the chosen axis toward the target by its weight times the parent rig's, and on disable hands the
// bone back as posed if nothing has moved it since.
#include "engine/animation/AimConstraint.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Rig.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/gtx/quaternion.hpp>

namespace engine {

void Rig::Reflect(TypeBuilder<Rig>& t) {
    t.Field("weight", &Rig::_weight);
}
void RigBuilder::Reflect(TypeBuilder<RigBuilder>&) {}

void AimConstraint::Reflect(TypeBuilder<AimConstraint>& t) {
    t.Field("constrainedObject", &AimConstraint::_constrainedObject)
        .Field("sourceObject", &AimConstraint::_sourceObject)
        .Field("weight", &AimConstraint::_weight)
        .Field("aimAxis", &AimConstraint::_aimAxis);
}

Transform* AimConstraint::ConstrainedObject() const {
    Transform* t = _constrainedObject.Get();
    return t ? t : transform();
}

void AimConstraint::OnEnable() {
    AnimationSystem::Get().Add(this);
}

void AimConstraint::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
    // Hand the bone back as it was posed.
    if (Transform* bone = ConstrainedObject();
        _hasWritten && IsAlive(bone) && bone->LocalRotation() == _written)
        bone->SetLocalRotation(_base);
    _hasWritten = false;
}

void AimConstraint::Apply() {
    Transform* bone = ConstrainedObject();
    if (!IsAlive(bone)) return;
    // The pose to blend from: what the animation wrote this frame, or our base when nothing did.
    if (!_hasWritten || bone->LocalRotation() != _written) _base = bone->LocalRotation();
    float w = _weight;
    // Weights multiply: 0.5 here under a rig at 0.5 turns a quarter of the way.
    if (Rig* rig = GetComponentInParent<Rig>()) w *= rig->Weight();
    Transform* target = _sourceObject.Get();
    // Stays in place when there is no target, no weight or no direction to aim in.
    Quaternion result = _base;
    if (target && w > 0) {
        const Quaternion parent = bone->Parent() ? bone->Parent()->Rotation() : Quaternion(1, 0, 0, 0);
        const Quaternion world = parent * _base;
        const Vector3 from = math::SafeNormalize(world * _aimAxis);
        const Vector3 to = math::SafeNormalize(target->Position() - bone->Position());
        if (glm::length(to) > 0 && glm::length(from) > 0) {
            const Quaternion aimed = glm::rotation(from, to) * world;
            const Quaternion blended = glm::normalize(glm::slerp(world, aimed, w));
            // World rotation is parent times local, so the inverse on the left gives local back.
            result = glm::inverse(parent) * blended;
        }
    }
    bone->SetLocalRotation(result);
    // Read back because the test at the top compares for exact equality with what the bone holds.
    _written = bone->LocalRotation();
    _hasWritten = true;
}

}  // namespace engine

// The character joint: its values, and its 6-DOF constraint with the twist and swing ranges.
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Changes to a joint's angles and axes arrive by two routes and meet in one Bullet constraint. The
// setters refuse bad input with a logged error and keep the old values, while reflected writes go
// straight to the fields and have a validator to list their faults. Both routes mark the joint
// dirty. BuildCharacter then reads the stored degrees and makes the constraint in radians.
void CharacterJoint::SetAxis(const Vector3& axis) {
    if (!NonZero(axis)) {
        Log::Error("CharacterJoint on '{0}': axis must be a finite non-zero vector", gameObject()->Name());
        return;
    }
    _axis = axis;
    MarkDirty();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    if (!NonZero(axis)) {
        Log::Error("CharacterJoint on '{0}': swingAxis must be a finite non-zero vector",
                   gameObject()->Name());
        return;
    }
    _swingAxis = axis;
    MarkDirty();
}

// Both ends come in one call so that their order can be checked as a pair. Equal ends are accepted
// and hold the twist at that one angle.
void CharacterJoint::SetTwistLimits(float low, float high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
        Log::Error("CharacterJoint on '{0}': twist limits need low <= high (got {1}, {2})",
                   gameObject()->Name(), low, high);
        return;
    }
    _lowTwistLimit = low;
    _highTwistLimit = high;
    MarkDirty();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    if (!NonNegative(swing1) || !NonNegative(swing2)) {
        Log::Error("CharacterJoint on '{0}': swing limits must be 0 or more (got {1}, {2})",
                   gameObject()->Name(), swing1, swing2);
        return;
    }
    _swing1Limit = swing1;
    _swing2Limit = swing2;
    MarkDirty();
}

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Base<Joint>()
        .OnAnyWrite([](CharacterJoint& j) { j.MarkDirty(); })
        .Field("axis", &CharacterJoint::_axis)
        .Field("swingAxis", &CharacterJoint::_swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::_lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::_highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::_swing1Limit)
        .Field("swing2Limit", &CharacterJoint::_swing2Limit)
        .Validate([](const CharacterJoint& j, std::vector<std::string>& faults) {
            if (!NonZero(j._axis)) faults.push_back("axis must be a non-zero vector");
            // The cross product of two unit vectors has the sine of their angle as its length, so
            // 1e-3 rejects axes within about 0.06 degrees of parallel or opposite. Zero vectors
            // are ruled out first because they cannot be normalized.
            if (!NonZero(j._swingAxis))
                faults.push_back("swingAxis must be a non-zero vector");
            else if (NonZero(j._axis) &&
                     glm::length(glm::cross(glm::normalize(j._axis), glm::normalize(j._swingAxis))) < 1e-3f)
                faults.push_back("swingAxis must not be parallel to axis");
            if (!std::isfinite(j._lowTwistLimit) || !std::isfinite(j._highTwistLimit) ||
                j._lowTwistLimit > j._highTwistLimit)
                faults.push_back("lowTwistLimit must not exceed highTwistLimit");
            if (!NonNegative(j._swing1Limit) || !NonNegative(j._swing2Limit))
                faults.push_back("swing limits must be 0 or more");
        });
}

// ---------------------------------------------------------------- its constraint

btTypedConstraint* PhysicsWorldImpl::BuildCharacter(const CharacterJoint& cj, const JointFrames& f) {
    btTransform fa, fb;
    f.Frames(BasisFrom(ToBt(cj._axis), ToBt(cj._swingAxis)), fa, fb);
    auto* d = new btGeneric6DofSpring2Constraint(f.own, f.other, fa, fb, RO_XYZ);
    // Equal lower and upper limits lock an axis in Bullet, so zero on all three pins the anchors
    // together and leaves only rotation.
    d->setLinearLowerLimit(btVector3(0, 0, 0));
    d->setLinearUpperLimit(btVector3(0, 0, 0));
    // With RO_XYZ the middle angle is only defined within 90 degrees either way, hence the tighter
    // clamp on swing 1: a limit of 120 becomes 89.
    const float s1 = std::clamp(cj._swing1Limit, 0.0f, 89.0f) * math::Deg2Rad;
    const float s2 = std::clamp(cj._swing2Limit, 0.0f, 177.0f) * math::Deg2Rad;
    // Frame x carries the twist, y swing 1 and z swing 2. The default twist of -20 to 70 degrees
    // becomes about -0.35 to 1.22 radians.
    d->setAngularLowerLimit(btVector3(cj._lowTwistLimit * math::Deg2Rad, -s1, -s2));
    d->setAngularUpperLimit(btVector3(cj._highTwistLimit * math::Deg2Rad, s1, s2));
    return d;
}

}  // namespace engine

// The hinge joint: its values, and its Bullet hinge constraint.
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Checks the hinge's axis and limits and turns them into a Bullet constraint. Setters only store a
// value and mark the joint dirty; BuildJoint later calls BuildHinge with both bodies and their
// pivots resolved, and takes ownership of what it returns.
void JointLimits::Reflect(TypeBuilder<JointLimits>& t) {
    t.Field("min", &JointLimits::min).Field("max", &JointLimits::max);
}

void HingeJoint::SetAxis(const Vector3& axis) {
    if (!NonZero(axis)) {
        Log::Error("HingeJoint on '{0}': axis must be a finite non-zero vector", gameObject()->Name());
        return;
    }
    _axis = axis;
    MarkDirty();
}

void HingeJoint::SetUseLimits(bool on) {
    _useLimits = on;
    MarkDirty();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    // Finiteness is tested as well because a NaN makes min > max false and would slip through.
    // Equal limits are accepted.
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min > limits.max) {
        Log::Error("HingeJoint on '{0}': limits need min <= max (got {1}, {2})", gameObject()->Name(),
                   limits.min, limits.max);
        return;
    }
    _limits = limits;
    MarkDirty();
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    // Reflected writes reach the fields without the setters, so they mark the joint dirty here,
    // and the setters' checks are repeated in Validate.
    t.Base<Joint>()
        .OnAnyWrite([](HingeJoint& j) { j.MarkDirty(); })
        .Field("axis", &HingeJoint::_axis)
        .Field("useLimits", &HingeJoint::_useLimits)
        .Field("limits", &HingeJoint::_limits)
        .Validate([](const HingeJoint& j, std::vector<std::string>& faults) {
            if (!NonZero(j._axis)) faults.push_back("axis must be a non-zero vector");
            if (!std::isfinite(j._limits.min) || !std::isfinite(j._limits.max) ||
                j._limits.min > j._limits.max)
                faults.push_back("limits need min <= max");
        });
}

// ---------------------------------------------------------------- its constraint

btTypedConstraint* PhysicsWorldImpl::BuildHinge(const HingeJoint& h, const JointFrames& f) {
    // Bullet hinges turn about the frame's z axis.
    btVector3 axis = ToBt(h._axis);
    btVector3 x, y;
    // x and y span the plane across the axis, so BasisFrom's third column, x cross y, is the axis:
    // (1, 0, 0) gives x = (0, 1, 0) and y = (0, 0, 1).
    btPlaneSpace1(axis.length2() > 1e-12f ? axis.normalized() : btVector3(1, 0, 0), x, y);
    btMatrix3x3 basis = BasisFrom(x, y);
    btTransform fa, fb;
    f.Frames(basis, fa, fb);
    auto* hinge = new btHingeConstraint(f.own, f.other, fa, fb, false);
    // Bullet takes radians: -90 and 90 become about -1.57 and 1.57. Without this call the hinge
    // turns freely.
    if (h._useLimits) hinge->setLimit(h._limits.min * math::Deg2Rad, h._limits.max * math::Deg2Rad);
    return hinge;
}

}  // namespace engine

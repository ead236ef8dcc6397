#pragma once
// A hinge: rotation about one axis, optionally between limits; a Bullet hinge constraint.
#include "engine/physics/Joint.h"

namespace engine {

/// Limits of a hinge, in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    static void Reflect(TypeBuilder<JointLimits>& t);
};

/// Rotation about one axis (own space), optionally limited.
class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(JointKind::Hinge) {}
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool on);
    const JointLimits& Limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);
    static void Reflect(TypeBuilder<HingeJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    Vector3 _axis{1, 0, 0};
    bool _useLimits = false;
    JointLimits _limits;
};

}  // namespace engine

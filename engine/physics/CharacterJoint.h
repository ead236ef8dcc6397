#pragma once
// The ragdoll joint: a ball joint with twist and swing ranges, on Bullet's 6-DOF constraint.
#include "engine/physics/Joint.h"

namespace engine {

/// A ball joint with a twist range about `axis` and swing ranges about `swingAxis` (swing 1) and
/// the axis normal to both (swing 2), all in degrees; the ragdoll joint.
class CharacterJoint : public Joint {
public:
    CharacterJoint() : Joint(JointKind::Character) {}
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    const Vector3& SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(const Vector3& axis);
    float LowTwistLimit() const { return _lowTwistLimit; }
    float HighTwistLimit() const { return _highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    static void Reflect(TypeBuilder<CharacterJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    Vector3 _axis{1, 0, 0};
    Vector3 _swingAxis{0, 1, 0};
    float _lowTwistLimit = -20;
    float _highTwistLimit = 70;
    float _swing1Limit = 40;
    float _swing2Limit = 40;
};

}  // namespace engine

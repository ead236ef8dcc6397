#pragma once
// A spring between two anchors, applied by the world as impulses before each solver pass.
#include "engine/physics/Joint.h"

namespace engine {

/// A spring between the two anchors: no force while their distance is within [minDistance,
/// maxDistance]; beyond maxDistance it pulls, under minDistance it pushes.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(JointKind::Spring) {}
    float Spring() const { return _spring; }
    void SetSpring(float spring);
    float Damper() const { return _damper; }
    void SetDamper(float damper);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    /// Distance between the two anchors at the last step.
    float CurrentDistance() const { return _currentDistance; }
    static void Reflect(TypeBuilder<SpringJoint>& t);

private:
    friend struct PhysicsWorldImpl;
    float _spring = 10;    // newtons per metre beyond the range
    float _damper = 0.2f;  // newton-seconds per metre of closing speed
    float _minDistance = 0;
    float _maxDistance = 0;
    float _currentDistance = 0;
};

}  // namespace engine

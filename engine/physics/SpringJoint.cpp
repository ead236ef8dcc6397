// The spring joint: its values, and the impulses it gives its bodies before each solver pass.
#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
bool RefuseNegative(const Joint& j, const char* what, float v) {
    if (NonNegative(v)) return false;
    Log::Error("{0} on '{1}': {2} must be 0 or more (got {3})", j.TypeName(), j.gameObject()->Name(), what,
               v);
    return true;
}
}  // namespace

void SpringJoint::SetSpring(float spring) {
    if (!RefuseNegative(*this, "spring", spring)) _spring = spring;
}
void SpringJoint::SetDamper(float damper) {
    if (!RefuseNegative(*this, "damper", damper)) _damper = damper;
}
void SpringJoint::SetMinDistance(float distance) {
    if (!RefuseNegative(*this, "minDistance", distance)) _minDistance = distance;
}
void SpringJoint::SetMaxDistance(float distance) {
    if (!RefuseNegative(*this, "maxDistance", distance)) _maxDistance = distance;
}

void SpringJoint::Reflect(TypeBuilder<SpringJoint>& t) {
    // Read at every step: a live write needs no rebuild.
    t.Base<Joint>()
        .Field("spring", &SpringJoint::_spring)
        .Field("damper", &SpringJoint::_damper)
        .Field("minDistance", &SpringJoint::_minDistance)
        .Field("maxDistance", &SpringJoint::_maxDistance)
        .Validate([](const SpringJoint& j, std::vector<std::string>& faults) {
            if (!NonNegative(j._spring)) faults.push_back("spring must be 0 or more");
            if (!NonNegative(j._damper)) faults.push_back("damper must be 0 or more");
            if (!NonNegative(j._minDistance)) faults.push_back("minDistance must be 0 or more");
            if (!NonNegative(j._maxDistance)) faults.push_back("maxDistance must be 0 or more");
        });
}

// ---------------------------------------------------------------- its impulses

// Implicit in the spring and damper, so stiff springs stay stable at any step length: the impulse
// along the line between the anchors that the spring (newtons per metre past the range) and the
// damper (newton-seconds per metre) give over one step, shared by the two bodies by their masses.
void PhysicsWorldImpl::ApplySpring(SpringJoint& s, float step) {
    btRigidBody* a = s._builtOwn->_rb;
    btRigidBody* b = s._builtConnected ? s._builtConnected->_rb : nullptr;
    const btVector3 pa = a->getWorldTransform() * ToBt(s._pivotA);
    const btVector3 pb = b ? b->getWorldTransform() * ToBt(s._pivotB) : ToBt(s._pivotB);
    const btVector3 delta = pb - pa;
    const float d = delta.length();
    s._currentDistance = d;
    const float lo = std::max(0.0f, s._minDistance);
    const float hi = std::max(lo, s._maxDistance);
    float stretch = 0;
    if (d > hi) {
        stretch = d - hi;
    } else if (d < lo) {
        stretch = d - lo;
    } else {
        return;  // inside the range the spring is slack
    }
    if (d < 1e-6f) return;  // no direction to push along
    const btVector3 n = delta / d;
    const float invA = a->getInvMass();
    const float invB = b ? b->getInvMass() : 0;
    const float inv = invA + invB;
    if (inv <= 0) return;
    const btVector3 va = a->getVelocityInLocalPoint(pa - a->getCenterOfMassPosition());
    const btVector3 vb =
        b ? b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    const float closing = (vb - va).dot(n);
    const float k = std::max(0.0f, s._spring), c = std::max(0.0f, s._damper);
    const float impulse = (k * stretch + c * closing) * step / (1 + step * c * inv + step * step * k * inv);
    if (invA > 0) {
        a->activate(true);
        a->applyImpulse(n * impulse, pa - a->getCenterOfMassPosition());
    }
    if (b && invB > 0) {
        b->activate(true);
        b->applyImpulse(-n * impulse, pb - b->getCenterOfMassPosition());
    }
}

}  // namespace engine

#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
bool NonZero(const Vector3& v) {
    return math::IsFinite(v) && glm::length(v) > 1e-6f;
}
}  // namespace

Joint::~Joint() {
    if (_world) _world->_impl->RemoveJoint(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->_impl->AddJoint(this);
}

void Joint::OnDisable() {
    if (_world) _world->_impl->RemoveJoint(this);
}

void Joint::MarkDirty() {
    if (_world) _world->_impl->MarkJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody.Reset(body);
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!math::IsFinite(anchor)) {
        Log::Error("{0} on '{1}': refused a non-finite anchor", TypeName(), gameObject()->Name());
        return;
    }
    _anchor = anchor;
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    if (!math::IsFinite(anchor)) {
        Log::Error("{0} on '{1}': refused a non-finite connected anchor", TypeName(), gameObject()->Name());
        return;
    }
    _connectedAnchor = anchor;
    _autoConfigureConnectedAnchor = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConfigureConnectedAnchor = on;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    _enableCollision = on;
    MarkDirty();
}

Vector3 Joint::WorldAnchor() const {
    return transform()->TransformPoint(_anchor);
}

Vector3 Joint::WorldConnectedAnchor() const {
    if (Rigidbody* other = _connectedBody.Get()) return other->transform()->TransformPoint(_connectedAnchor);
    return _connectedAnchor;
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
    // What the joint is built from: a live write rebuilds it at the next step.
    const auto rebuild = [](Joint& j) { j.MarkDirty(); };
    t.Field("connectedBody", &Joint::_connectedBody)
        .OnWrite(rebuild)
        .Field("anchor", &Joint::_anchor)
        .OnWrite(rebuild)
        .Field("connectedAnchor", &Joint::_connectedAnchor)
        .OnWrite(rebuild)
        .Field("autoConfigureConnectedAnchor", &Joint::_autoConfigureConnectedAnchor)
        .OnWrite(rebuild)
        .Field("enableCollision", &Joint::_enableCollision)
        .OnWrite(rebuild)
        .Validate([](const Joint& j, std::vector<std::string>& faults) {
            if (!math::IsFinite(j._anchor)) faults.push_back("anchor must be finite");
            if (!math::IsFinite(j._connectedAnchor)) faults.push_back("connectedAnchor must be finite");
        });
}

void JointLimits::Reflect(TypeBuilder<JointLimits>& t) {
    t.Field("min", &JointLimits::min).Field("max", &JointLimits::max);
}

// ---------------------------------------------------------------- spring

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

// ---------------------------------------------------------------- hinge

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
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min > limits.max) {
        Log::Error("HingeJoint on '{0}': limits need min <= max (got {1}, {2})", gameObject()->Name(),
                   limits.min, limits.max);
        return;
    }
    _limits = limits;
    MarkDirty();
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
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

// ---------------------------------------------------------------- character joint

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

}  // namespace engine

// The helpers behind the rotation convention: Euler angles to and from quaternions (the gimbal-locked case
// folds z into y), look rotations with a fallback up, angles, towards-steps, clamps, safe normalising,
// colour blending and finiteness checks.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

// The axis is scaled to length 1 first, so callers may pass one of another length.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, SafeNormalize(axis));
}

Quaternion Euler(const Vector3& d) {
    // The rightmost factor turns a vector first, which is what gives the z, x, y order.
    return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward);
}

namespace {
// fmod keeps the sign, so -30 stays -30 and then becomes 330. Values within 1e-4 of 360 snap to 0,
// so rounding noise such as -0.00005 doesn't read as almost a full turn.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
    // Rotation matrix R = Ry * Rx * Rz; solve for x from the forward column's y component.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at about 89.74 degrees of x; beyond it both arguments of these atan2
    // calls shrink towards zero and y and z can't be told apart.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // asin gives x between -90 and 90, so an x of -30 comes out as 330.
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = SafeNormalize(forwardIn);
    // SafeNormalize returns length 1 or 0, so 0.5 separates the two; a zero direction gives the
    // identity (w comes first here).
    if (glm::length(f) < 0.5f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // up parallel to forward: pick any perpendicular.
        r = glm::cross(std::abs(f.y) < 0.9f ? Up : Right, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle: 0.7071 gives 45, doubled to 90.
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // The share of the arc to cover: 30 of 90 degrees gives t = 1/3, and the cap at 1 prevents
    // overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    // The second test avoids dividing by a zero distance when `maxStep` is negative.
    if (dist <= maxStep || dist < 1e-12f) return target;
    return current + d / dist * maxStep;
}

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float l = glm::length(v);
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Vector3 SafeNormalize(const Vector3& v) {
    float l = glm::length(v);
    return l > 1e-8f ? v / l : Vector3(0);
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::math

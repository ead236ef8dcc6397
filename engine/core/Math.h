#pragma once
// Vector, rotation and colour helpers. World space is left-handed with y up and z into the screen;
// Euler angles are degrees applied z, then x, then y, as the game's authored numbers assume.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
constexpr float Epsilon = 1e-5f;

inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};

/// Rotation from Euler degrees (z first, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
/// Euler degrees (each in [0, 360)) of a rotation, the inverse of Euler.
Vector3 ToEuler(const Quaternion& q);
/// Rotation whose forward (+z) looks along `forward` with `up` as near as possible to up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Angle in degrees between two directions.
float Angle(const Vector3& a, const Vector3& b);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

/// Moves by at most `maxStep`, reaching `target` exactly when closer than that.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep);
float MoveTowards(float current, float target, float maxStep);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
/// Normalised vector, or zero for a (near) zero vector.
Vector3 SafeNormalize(const Vector3& v);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
Color Lerp(const Color& a, const Color& b, float t);

bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

}  // namespace math
}  // namespace engine

#pragma once
// Vector math for the engine and the game: GLM types under the engine's names, plus the few helpers
// whose conventions matter. Space: Y up, +Z forward, +X right; angles in degrees at every public
// boundary; Euler angles apply Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

namespace math {

inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Down() { return {0, -1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Back() { return {0, 0, -1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Left() { return {-1, 0, 0}; }
inline Quaternion Identity() { return {1, 0, 0, 0}; }

inline float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
// Unit vector, or zero for a vector too short to normalise.
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Angle between two vectors in degrees (0 to 180).
float Angle(const Vector3& from, const Vector3& to);
// Signed angle in degrees from `from` to `to` around `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

}  // namespace math
}  // namespace platform

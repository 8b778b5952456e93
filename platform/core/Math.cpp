/*
 * Implements the rotation and vector helpers that are too long to inline, taking and returning
 * degrees and converting to radians only around the trigonometric calls. Degenerate input, such as
 * a zero axis or direction, gets a defined result instead of a division by zero. EulerAngles
 * undoes Euler and relies on the same Y * X * Z product, so the two must change together.
 */
#include "platform/core/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace platform::math {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = Magnitude(d);
    // Returning the target itself avoids overshoot and rounding drift; the zero test guards the
    // division when the delta is negative.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // From +Z to +X around +Y the cross product is +Y, giving +90; swapping the two vectors gives
    // -90.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = SqrMagnitude(n);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets n have any length: v (1, 2, 3) with n (0, 2, 0) gives
    // (1, 0, 3).
    return v - n * (glm::dot(v, n) / sq);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 a = Normalized(axis);
    if (SqrMagnitude(a) == 0.0f) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, a);
}

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // For R = Ry * Rx * Rz: m[2][1] (row 1, col 2 in row-major terms) = -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of pitch all four atan2 inputs below shrink towards zero and y and z can't
    // be told apart.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) == 0.0f) return Identity();
    Vector3 r = glm::cross(upIn, f);
    if (SqrMagnitude(r) < 1e-10f) {
        // Up parallel to forward: pick any perpendicular right vector.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    // The columns are the images of +X, +Y and +Z; forward is kept exactly and up is bent to fit.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return Identity();
    return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Rotations within about 0.16 degrees count as equal, so RotateTowards then snaps to its
    // target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals T * R * S: points are scaled first, then rotated, then
    // moved.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

}  // namespace platform::math

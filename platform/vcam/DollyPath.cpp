/*
 * Turns a position along a waypoint track into a world-space point, direction or orientation. Each
 * Evaluate method returns false on an empty path, then standardises the position to path units,
 * evaluates the track in local space and carries the result through the object's transform. The
 * empty check must come first, because the lookup behind the local steps needs at least one
 * waypoint.
 */
#include "platform/vcam/DollyPath.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(PathPositionUnits*) {
    static constexpr EnumEntry e[] = {{"PathUnits", 0}, {"Normalized", 1}};
    return e;
}

void DollyWaypoint::Serialize(Archive& ar) {
    ar.Field("position", position);
    ar.Field("roll", roll);
}

float DollyPath::maxPosition() const {
    const int n = waypointCount();
    if (n == 0) return 0.0f;
    // A loop has one more segment, from the last waypoint back to the first: four waypoints give 0
    // to 4 looped and 0 to 3 open.
    return looped ? static_cast<float>(n) : static_cast<float>(n - 1);
}

float DollyPath::ToPathUnits(float position, PathPositionUnits units) const {
    if (!std::isfinite(position)) return 0.0f;
    return units == PathPositionUnits::Normalized ? position * maxPosition() : position;
}

float DollyPath::StandardizePosition(float position, PathPositionUnits units) const {
    const float p = ToPathUnits(position, units);
    const float max = maxPosition();
    if (max <= 0.0f) return 0.0f;
    if (looped) {
        // fmod keeps the sign of p, so a negative remainder is raised by one lap: with max 4, -0.5
        // becomes 3.5. A tiny negative can round up to max in that addition, which the last test
        // folds to 0.
        float w = std::fmod(p, max);
        if (w < 0.0f) w += max;
        return w >= max ? 0.0f : w;
    }
    return p < 0.0f ? 0.0f : (p > max ? max : p);
}

// Accepts indices past either end, since the spline asks for i - 1 to i + 2. With four waypoints,
// -1 gives 3 on a loop and 0 on an open path; 5 gives 1 and 3.
const DollyWaypoint& DollyPath::At(int i) const {
    const int n = waypointCount();
    if (looped) {
        i %= n;
        if (i < 0) i += n;
    } else {
        i = i < 0 ? 0 : (i >= n ? n - 1 : i);
    }
    return waypoints[static_cast<std::size_t>(i)];
}

Vector3 DollyPath::LocalPoint(float p) const {
    const int i = static_cast<int>(std::floor(p));
    const float t = p - static_cast<float>(i);
    const Vector3& p1 = At(i).position;
    const Vector3& p2 = At(i + 1).position;
    if (!smooth) return p1 + (p2 - p1) * t;
    const Vector3& p0 = At(i - 1).position;
    const Vector3& p3 = At(i + 2).position;
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet at their
    // shared waypoint.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 DollyPath::LocalTangent(float p) const {
    const int i = static_cast<int>(std::floor(p));
    const float t = p - static_cast<float>(i);
    const Vector3& p1 = At(i).position;
    const Vector3& p2 = At(i + 1).position;
    Vector3 d = p2 - p1;
    if (smooth) {
        const Vector3& p0 = At(i - 1).position;
        const Vector3& p3 = At(i + 2).position;
        // This is the derivative in t of the spline in LocalPoint, so the two formulas must change
        // together.
        d = 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                    3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t);
    }
    if (math::SqrMagnitude(d) < 1e-12f) {
        // At the end of an open path (or on repeated points) look along the last segment.
        d = At(i).position - At(i - 1).position;
    }
    return d;
}

float DollyPath::Roll(float p) const {
    const int i = static_cast<int>(std::floor(p));
    const float t = p - static_cast<float>(i);
    // Roll is mixed as a plain number, not by the shortest turn: halfway from 350 to 10 is 180.
    return At(i).roll + (At(i + 1).roll - At(i).roll) * t;
}

bool DollyPath::EvaluatePosition(float position, PathPositionUnits units, Vector3& out) const {
    if (waypoints.empty()) return false;
    out = transform().TransformPoint(LocalPoint(StandardizePosition(position, units)));
    return true;
}

bool DollyPath::EvaluateTangent(float position, PathPositionUnits units, Vector3& out) const {
    if (waypoints.empty()) return false;
    out =
        math::Normalized(transform().TransformDirection(LocalTangent(StandardizePosition(position, units))));
    return true;
}

bool DollyPath::EvaluateOrientation(float position, PathPositionUnits units, Quaternion& out) const {
    if (waypoints.empty()) return false;
    const float p = StandardizePosition(position, units);
    const Vector3 tangent = math::Normalized(transform().TransformDirection(LocalTangent(p)));
    // A path with a single waypoint has a zero tangent and no direction to look along, so the
    // object's own rotation stands in.
    const Quaternion look = math::SqrMagnitude(tangent) > 0.0f ? math::LookRotation(tangent, transform().up())
                                                               : transform().rotation();
    // The roll is the right-hand factor, so it turns about the forward axis of the look rotation.
    out = look * math::AngleAxis(Roll(p), Vector3(0, 0, 1));
    return true;
}

void DollyPath::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("waypoints", waypoints);
    ar.Field("looped", looped);
    ar.Field("smooth", smooth);
}

}  // namespace platform

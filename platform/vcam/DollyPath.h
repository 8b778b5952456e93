#pragma once
// DollyPath: a track for cameras, a list of waypoints in the path object's local space.
//
// Path units: position p lies between waypoint floor(p) and the next; whole numbers are the waypoints.
// An open path runs from 0 to count - 1; a looped one from 0 to count, where count is back at the first
// waypoint. Normalised positions run from 0 to 1 over the same range. A position outside the range is
// clamped on an open path and wrapped on a looped one (also a non-finite one reads as 0).
//
// `smooth` passes through the waypoints on a Catmull-Rom spline (the ends of an open path repeat their
// end points); otherwise the path is straight between waypoints. Roll (degrees about the path's
// direction) is interpolated linearly either way.
//
// Without waypoints a path has no points: Evaluate* return false and the camera body leaves the
// camera where it is. With one waypoint every position is that waypoint.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

enum class PathPositionUnits : std::int32_t { PathUnits = 0, Normalized = 1 };
std::span<const EnumEntry> EnumEntries(PathPositionUnits*);

struct DollyWaypoint {
    Vector3 position{0, 0, 0};
    float roll = 0.0f;
    void Serialize(Archive& ar);
};

class DollyPath : public Behaviour {
public:
    std::vector<DollyWaypoint> waypoints;
    bool looped = false;
    bool smooth = false;

    int waypointCount() const { return static_cast<int>(waypoints.size()); }
    float minPosition() const { return 0.0f; }
    // count - 1 for an open path, count for a looped one (0 without waypoints).
    float maxPosition() const;
    // The position in path units, clamped or wrapped into the path's range.
    float StandardizePosition(float position, PathPositionUnits units) const;
    float ToPathUnits(float position, PathPositionUnits units) const;

    // World position, tangent (unit direction of travel) and orientation (forward along the tangent, up
    // from the world up, then the waypoint roll) at a position. False without waypoints.
    bool EvaluatePosition(float position, PathPositionUnits units, Vector3& out) const;
    bool EvaluateTangent(float position, PathPositionUnits units, Vector3& out) const;
    bool EvaluateOrientation(float position, PathPositionUnits units, Quaternion& out) const;

    void Serialize(Archive& ar) override;

private:
    Vector3 LocalPoint(float p) const;
    Vector3 LocalTangent(float p) const;
    float Roll(float p) const;
    const DollyWaypoint& At(int i) const;
};

}  // namespace platform

#pragma once
// NavMeshPath: the result of a path query, reused between queries so that asking again allocates
// nothing once the corner list has grown to the longest path seen.
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Math.h"

namespace platform {

// Complete: the path reaches the target. Partial: the target cannot be reached and the path ends at
// the reachable point nearest to it. Invalid: no path (no mesh, or an end is not near the mesh).
enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

std::span<const EnumEntry> EnumEntries(NavMeshPathStatus*);

class NavMeshPath {
public:
    NavMeshPath() = default;

    // The start point, every turn and the end point, in order.
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    // Sum of the straight distances between consecutive corners.
    float length() const;
    // Copies up to `out.size()` corners into `out`; returns how many corners the path has.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    void ClearCorners();

    // Written by the queries.
    std::vector<Vector3>& mutableCorners() { return corners_; }
    void status(NavMeshPathStatus s) { status_ = s; }

private:
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace platform

#pragma once
// NavMesh: queries on the current engine's navigation mesh. Without an engine, a navigation system
// or a built mesh, paths are invalid and samples find nothing.
#include <optional>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Fills `path` with corners and a status; true when a complete or partial path was found (a
    // target on another island gives a partial path ending at the nearest reachable point). Both
    // ends must be near the mesh (about an agent's size); otherwise false and PathInvalid.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // The nearest point on the mesh within `maxDistance` (straight-line) of `position`, or none.
    static std::optional<NavMeshHit> SamplePosition(const Vector3& position, float maxDistance, int areaMask);
    // Asks for the mesh to be built again from the loaded scenes before the next frame or query, for
    // geometry added or moved at run time.
    static void RequestRebuild();
};

}  // namespace platform

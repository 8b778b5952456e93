/*
 * Forwards each static query to the engine's current NavigationSystem, looked up again on every
 * call, and gives an empty result when there is none.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationSystem.h"

namespace platform {

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    NavigationSystem* system = NavigationSystem::Current();
    // `path` may still hold corners from an earlier query, so they are cleared before failing.
    if (!system) {
        path.ClearCorners();
        return false;
    }
    return system->CalculatePath(from, to, areaMask, path);
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& position, float maxDistance, int areaMask) {
    NavigationSystem* system = NavigationSystem::Current();
    return system ? system->SamplePosition(position, maxDistance, areaMask) : std::nullopt;
}

void NavMesh::RequestRebuild() {
    if (NavigationSystem* system = NavigationSystem::Current()) system->RequestRebuild();
}

}  // namespace platform

#pragma once
// NavCrowd: agents steering over a NavMeshData on a Detour crowd (path following, local avoidance of
// each other). Knows nothing of components; the navigation system keeps one per built mesh.
//
// Rules the crowd keeps on top of Detour:
// - SetDestination plans the whole path at once (A* on the mesh), so the remaining distance is known
//   right after the call. Asking again for the same point changes nothing; a point in the goal's
//   polygon slides the end of the path instead of planning again. A target that cannot be reached
//   gives a partial path to the reachable point nearest to it.
// - An agent is held in place (no movement, zero velocity, not pushed by others) while it is stopped,
//   while its speed is 0, and once it has arrived: its remaining distance fell to its stopping
//   distance, or it came within a few centimetres of the path's end, where it is put exactly on the
//   end (remaining distance 0). A new destination lets it go again.
// - Remaining distance: 0 without a path, +infinity while the path's end is not known yet (the crowd
//   is still planning), otherwise the length of the straight path from the agent to the path's end.
//
// Agent ids carry a generation, so an id kept after Remove is recognised as stale. Update allocates
// nothing. Main thread only.
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

class NavMeshData;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    int areaMask = -1;
};

struct NavAgentId {
    int index = -1;
    std::uint32_t generation = 0;
    bool valid() const { return index >= 0; }
    friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

class NavCrowd {
public:
    // Distance from the path's end at which an agent is put onto the end and counts as arrived.
    static constexpr float kArrivalSnap = 0.05f;

    // `maxAgentRadius` sizes the neighbour search; larger agents still work.
    NavCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const;
    int count() const;
    bool full() const { return count() >= capacity(); }

    // Places an agent on the mesh point nearest to `position` (within the mesh's query extents, or
    // the agent's size if larger). Invalid id when the crowd is full or no mesh is near.
    NavAgentId Add(const Vector3& position, const NavAgentParams& params);
    void Remove(NavAgentId id);
    bool Contains(NavAgentId id) const;

    void SetParams(NavAgentId id, const NavAgentParams& params);
    const NavAgentParams& params(NavAgentId id) const;
    void SetStopped(NavAgentId id, bool stopped);
    // Plans a path to the mesh point nearest to `target`; false (and the current path is kept) when
    // no mesh is near the target or the agent is not on the mesh.
    bool SetDestination(NavAgentId id, const Vector3& target);
    void ResetPath(NavAgentId id);
    // Moves the agent to the mesh point nearest to `position` and clears its path.
    bool Warp(NavAgentId id, const Vector3& position);

    void Update(float deltaTime);

    Vector3 position(NavAgentId id) const;
    Vector3 velocity(NavAgentId id) const;
    bool hasPath(NavAgentId id) const;
    bool pathPending(NavAgentId id) const;
    bool arrived(NavAgentId id) const;
    NavMeshPathStatus pathStatus(NavAgentId id) const;
    float remainingDistance(NavAgentId id);
    // The corners from the agent to the end of its current path.
    bool CopyPath(NavAgentId id, NavMeshPath& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

/*
 * Moves agents over a navigation mesh with Detour's crowd, and adds immediate path planning,
 * arrival and remaining path length. An agent is one index shared by a Slot, a PathLengthCache and
 * a dtCrowdAgent, and its id carries a generation so that it stops matching once the agent is
 * removed. SetDestination plans at once and writes the path into the Detour agent; Update then
 * moves the agents and tests them for arrival, and the getters read the result. The NavMeshData
 * must outlive the crowd, which keeps a reference to it.
 */
#include "platform/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/internal/DetourMesh.h"

namespace platform {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The crowd's corridors hold this many polygons (Detour's own limit for crowd agents).
constexpr int kCorridorPolygons = 256;
// Index into the quality table the constructor installs: 1 is the medium row, {5, 2, 2}.
constexpr unsigned char kAvoidanceQuality = 1;

// The crowd comes from dtAllocCrowd, so it has to go back through dtFreeCrowd and not through
// delete.
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The states in which the crowd itself still has to find a path for the agent.
bool IsPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Detour changes vel by at most the agent's acceleration per update, so a velocity left standing
// would carry a stopped agent onward for some frames.
void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.desiredSpeed = 0.0f;
}

// What the last full measurement of an agent's path found (see PathLength).
struct PathLengthCache {
    std::vector<dtPolyRef> polys;  // the corridor measured
    std::vector<float> corners;    // the corners after the start, 3 floats each
    std::vector<int> cornerPoly;   // index in `polys` of the polygon entered at each corner
    std::vector<float> suffix;     // path length from each corner to the end
    float target[3] = {0, 0, 0};
    bool valid = false;
    PathLengthCache() {
        // Reserved for the longest corridor up front, so that measuring a path in the middle of a
        // frame does not allocate.
        polys.reserve(kCorridorPolygons);
        corners.reserve(3 * (kCorridorPolygons + 2));
        cornerPoly.reserve(kCorridorPolygons + 2);
        suffix.reserve(kCorridorPolygons + 2);
    }
};

}  // namespace

struct NavCrowd::Impl {
    // State kept beside the Detour agent of the same index. The slots are sized once in the
    // constructor, so a Slot pointer stays good while the crowd lives.
    struct Slot {
        bool used = false;
        // Goes up by one each time the slot is given to a new agent.
        std::uint32_t generation = 0;
        NavAgentParams params;
        bool stopped = false;
        // Stays set until a new target, ResetPath, Warp or a changed stopping distance clears it;
        // while set, Update holds the agent in place.
        bool arrived = false;
        // Set in the first loop of Update and read in its last, around the crowd's own step.
        bool holding = false;
        bool hasRequest = false;
        // The target as the caller gave it, before it is moved onto the mesh, so a repeated
        // request can be recognised by comparing.
        Vector3 requested{0, 0, 0};
        Vector3 held{0, 0, 0};
        // Remembered result of Remaining; remainingValid has to be cleared whenever the agent
        // moves or its path changes.
        float remaining = 0.0f;
        bool remainingValid = false;
    };

    NavMeshData::Impl& mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<Slot> slots;
    int count = 0;
    std::array<unsigned short, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterFlags{};
    int filterCount = 1;  // filter 0: every area
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kCorridorPolygons);
    std::vector<PathLengthCache> caches;
    // Scratch shared by all agents and overwritten by each measurement or CopyPath, so nothing may
    // keep pointers into it.
    std::vector<float> straight = std::vector<float>(3 * (kCorridorPolygons + 2));
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kCorridorPolygons + 2);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(kCorridorPolygons + 2);

    // A new Detour filter includes every flag, so filter 0 needs no setup and only its mask is
    // noted here.
    explicit Impl(NavMeshData::Impl& m) : mesh(m) { filterFlags[0] = 0xFFFF; }

    // Returns null for an index out of range, a free slot or an old generation. If id {3, 1} is
    // removed and slot 3 is used again, the new agent is {3, 2} and the old id no longer matches.
    Slot* Find(NavAgentId id) {
        if (id.index < 0 || id.index >= int(slots.size())) return nullptr;
        Slot& s = slots[std::size_t(id.index)];
        return s.used && s.generation == id.generation ? &s : nullptr;
    }
    const Slot* Find(NavAgentId id) const { return const_cast<Impl*>(this)->Find(id); }
    // Does not check the id; callers go through Find first.
    dtCrowdAgent& Agent(NavAgentId id) { return *crowd->getEditableAgent(id.index); }
    const dtCrowdAgent& Agent(NavAgentId id) const { return *crowd->getAgent(id.index); }
    const dtQueryFilter& Filter(const dtCrowdAgent& ag) const {
        return *crowd->getFilter(ag.params.queryFilterType);
    }

    // Crowd filters are few (16): agents with the same area mask share one; beyond that, all areas.
    unsigned char FilterFor(int areaMask) {
        const unsigned short flags = detour::IncludeFlags(areaMask);
        for (int i = 0; i < filterCount; ++i)
            if (filterFlags[std::size_t(i)] == flags) return static_cast<unsigned char>(i);
        // Filters are not handed back when agents leave, so the limit counts the different masks
        // seen over the crowd's whole life.
        if (filterCount >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
        filterFlags[std::size_t(filterCount)] = flags;
        crowd->getEditableFilter(filterCount)->setIncludeFlags(flags);
        return static_cast<unsigned char>(filterCount++);
    }

    static constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                               DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    // Avoidance keeps an agent a radius away from the mesh's border, so close to the end of its
    // path (which may lie on the border) it walks straight on; other agents still push it aside.
    static constexpr unsigned char kFinalApproach = kSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE;

    // Speed is passed apart from the parameters because the Detour agent's maxSpeed is 0 while it
    // is held. The ranges scale with the radius: 0.5 gives a collision query range of 6 and a path
    // optimization range of 15.
    dtCrowdAgentParams ToDetour(const NavAgentParams& p, unsigned char filter, float speed) const {
        dtCrowdAgentParams d{};
        d.radius = std::max(p.radius, 0.01f);
        d.height = std::max(p.height, 0.01f);
        d.maxAcceleration = std::max(p.acceleration, 0.0f);
        d.maxSpeed = std::max(speed, 0.0f);
        d.collisionQueryRange = d.radius * 12.0f;
        d.pathOptimizationRange = d.radius * 30.0f;
        d.separationWeight = 0.0f;
        d.updateFlags = kSteering;
        d.obstacleAvoidanceType = kAvoidanceQuality;
        d.queryFilterType = filter;
        d.userData = nullptr;
        return d;
    }

    // The larger value is taken per component: radius 0.5 and height 2 search at least (1, 2, 1)
    // around the point, more if the mesh settings ask for it.
    Vector3 PlacementExtents(const NavAgentParams& p) const {
        return glm::max(mesh.settings.QueryExtents(), Vector3(2.0f * p.radius, p.height, 2.0f * p.radius));
    }

    // Length of the straight path from the agent to the end of its corridor; +infinity when the
    // corridor stops short of a target the crowd has yet to plan the rest of the way to.
    float Remaining(Slot& s, const dtCrowdAgent& ag, PathLengthCache& cache) {
        if (s.remainingValid) return s.remaining;
        // Stays 0 without a target or after a failed one. A partial path is measured to its own
        // end, not to the point that was asked for.
        float result = 0.0f;
        if (IsPending(ag.targetState)) {
            result = kInfinity;
        } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getPathCount() > 0) {
            result =
                !ag.partial && ag.corridor.getLastPoly() != ag.targetRef ? kInfinity : PathLength(ag, cache);
        }
        s.remaining = result;
        s.remainingValid = true;
        return result;
    }
    float Remaining(std::size_t index) {
        return Remaining(slots[index], *crowd->getAgent(int(index)), caches[index]);
    }

    // The straight path's length, reusing what was measured before: the shortest path from one of
    // its corners on through the same polygons is the rest of the path measured last time. So when
    // the first corner seen from the agent now is a corner measured before, and the corridor from
    // there to the end is unchanged, the length is the distance to that corner plus the remembered
    // length from it. Otherwise the whole path is measured again and remembered. Same result as
    // measuring every time (up to float rounding of the sums).
    float PathLength(const dtCrowdAgent& ag, PathLengthCache& cache) {
        const dtPathCorridor& c = ag.corridor;
        const dtPolyRef* path = c.getPath();
        const int count = c.getPathCount();
        float head[6];
        unsigned char headFlags[2];
        dtPolyRef headRefs[2];
        int n = 0;
        // Room for two points is enough for the start and the first corner. Filling the buffer
        // does not count as a failure in Detour.
        if (dtStatusFailed(mesh.query->findStraightPath(ag.npos, c.getTarget(), path, count, head, headFlags,
                                                        headRefs, &n, 2, 0)) ||
            n == 0)
            return dtVdist(ag.npos, c.getTarget());
        // Start and end fell together into a single point.
        if (n == 1) return 0.0f;
        const float toCorner = dtVdist(head, head + 3);
        if (headFlags[1] & DT_STRAIGHTPATH_END) return toCorner;

        if (cache.valid && dtVequal(cache.target, c.getTarget())) {
            const float* corner = head + 3;
            for (std::size_t j = 0; j < cache.cornerPoly.size(); ++j) {
                // Compared exactly, since a near match could be another corner; a miss only costs
                // a full measurement.
                if (cache.corners[j * 3] != corner[0] || cache.corners[j * 3 + 1] != corner[1] ||
                    cache.corners[j * 3 + 2] != corner[2])
                    continue;
                const int from = cache.cornerPoly[j];
                int at = 0;
                while (at < count && path[at] != headRefs[1]) ++at;
                // Example: 10 polygons were cached and the corner enters number 6, so 4 are left.
                // If the corridor now has 8 and the corner enters number 4, 4 are left again and
                // those are compared one by one. The equal counts also keep std::equal inside the
                // cache.
                const int rest = count - at;
                if (at < count && from >= 0 && rest == int(cache.polys.size()) - from &&
                    std::equal(path + at, path + count, cache.polys.begin() + from))
                    return toCorner + cache.suffix[j];
                break;
            }
        }

        // Measure the whole path and remember its corners with the length from each to the end.
        if (dtStatusFailed(mesh.query->findStraightPath(ag.npos, c.getTarget(), path, count, straight.data(),
                                                        straightFlags.data(), straightRefs.data(), &n,
                                                        kCorridorPolygons + 2, 0)) ||
            n == 0) {
            cache.valid = false;
            return dtVdist(ag.npos, c.getTarget());
        }
        cache.polys.assign(path, path + count);
        cache.corners.clear();
        cache.cornerPoly.clear();
        cache.suffix.clear();
        // Corners come in path order, so the search for each polygon goes on from the previous one
        // instead of starting over.
        int scan = 0;
        for (int i = 1; i < n; ++i) {
            const dtPolyRef ref = straightRefs[std::size_t(i)];
            while (scan < count && path[scan] != ref) ++scan;
            cache.corners.insert(cache.corners.end(), &straight[std::size_t(i) * 3],
                                 &straight[std::size_t(i) * 3] + 3);
            cache.cornerPoly.push_back(scan < count ? scan : -1);
            if (scan >= count) scan = 0;  // the end point enters no polygon
        }
        cache.suffix.resize(cache.cornerPoly.size());
        float tail = 0.0f;
        // Runs backwards, storing the tail before adding the leg. Legs of 3, 4 and 5 give suffixes
        // 9, 5 and 0 and a total of 12; when the agent is later 2 away from the first corner, the
        // result is 2 + 9 = 11.
        for (int i = n - 1; i >= 1; --i) {
            cache.suffix[std::size_t(i - 1)] = tail;
            tail += dtVdist(&straight[std::size_t(i - 1) * 3], &straight[std::size_t(i) * 3]);
        }
        dtVcopy(cache.target, c.getTarget());
        cache.valid = true;
        return tail;
    }

    void MarkArrived(Slot& s, dtCrowdAgent& ag) {
        s.arrived = true;
        ZeroMotion(ag);
    }

    // After a move or a new target: arrived once within the stopping distance; within the snap
    // distance of the end (or about to pass it this frame) the agent is put on the end itself.
    void CheckArrival(std::size_t index, float step) {
        Slot& s = slots[index];
        dtCrowdAgent& ag = *crowd->getEditableAgent(int(index));
        if (s.arrived || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        // step is the distance covered this frame: at speed 5 and a delta of 0.02 it is 0.1, so an
        // end nearer than that could be overshot by the next move.
        const float reach = std::max({s.params.stoppingDistance, kArrivalSnap, step});
        if (dtVdist(ag.npos, ag.corridor.getTarget()) > reach)
            return;  // a lower bound of the remaining length
        // A corridor cut short gives infinity here, so reaching its temporary end does not count
        // as arriving.
        const float remaining = Remaining(s, ag, caches[index]);
        if (remaining <= s.params.stoppingDistance) {
            MarkArrived(s, ag);
            return;
        }
        if (remaining > std::max(kArrivalSnap, step)) return;
        float target[3];
        dtVcopy(target, ag.corridor.getTarget());
        // Moving through the corridor, instead of writing npos directly, keeps its first polygon
        // the one the agent stands on.
        ag.corridor.movePosition(target, mesh.query.get(), &Filter(ag));
        dtVcopy(ag.npos, ag.corridor.getPos());
        // Only the horizontal gap counts, because movePosition takes the height from the mesh
        // surface.
        if (dtVdist2D(ag.npos, target) > 1e-3f) {  // something stood in the way; try again next frame
            s.remainingValid = false;
            return;
        }
        s.remaining = 0.0f;
        s.remainingValid = true;
        MarkArrived(s, ag);
    }

    // Plans within the call instead of queueing a request with the crowd, so path state and
    // remaining distance can be read right after it.
    bool Plan(std::size_t index, const Vector3& target) {
        Slot& s = slots[index];
        dtCrowdAgent& ag = *crowd->getEditableAgent(int(index));
        // An agent off the mesh or crossing an off-mesh link has no usable polygon to start from.
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING || ag.corridor.getPathCount() == 0)
            return false;
        // Makes it cheap to set the same destination every frame, and leaves an arrived agent
        // arrived.
        if (s.hasRequest && s.requested == target && ag.targetState == DT_CROWDAGENT_TARGET_VALID)
            return true;
        const dtQueryFilter& filter = Filter(ag);
        Vector3 goal;
        const dtPolyRef goalRef = mesh.FindNearest(target, PlacementExtents(s.params), filter, goal);
        // With no polygon near the target, the earlier request, path and arrival stay as they
        // were.
        if (!goalRef) return false;

        s.hasRequest = true;
        s.requested = target;
        s.arrived = false;
        s.remainingValid = false;

        // Same goal polygon as a complete path: the polygon corridor stays, only its end moves.
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && !ag.partial && goalRef == ag.targetRef &&
            ag.corridor.getLastPoly() == goalRef) {
            // The end slides along the surface and may stop in another polygon, so the last
            // polygon is checked again; if it differs, the full search below runs.
            if (ag.corridor.moveTargetPosition(detour::Ptr(goal), mesh.query.get(), &filter) &&
                ag.corridor.getLastPoly() == goalRef) {
                dtVcopy(ag.targetPos, ag.corridor.getTarget());
                CheckArrival(index, 0.0f);
                return true;
            }
        }

        int n = 0;
        const dtStatus status =
            mesh.query->findPath(ag.corridor.getFirstPoly(), goalRef, ag.npos, detour::Ptr(goal), &filter,
                                 polys.data(), &n, kCorridorPolygons);
        if (dtStatusFailed(status) || n == 0) return false;
        // Three outcomes: the goal polygon was reached, the search was truncated, or the goal
        // cannot be reached and the path ends at the nearest polygon found.
        const bool reached = polys[std::size_t(n - 1)] == goalRef;
        // Cut short by the corridor size or the search budget: the crowd plans the rest later.
        const bool truncated = !reached && (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ||
                                            dtStatusDetail(status, DT_OUT_OF_NODES));
        float end[3];
        dtVcopy(end, detour::Ptr(goal));
        // The corridor's target has to lie in its last polygon, so the goal is replaced by the
        // closest point there.
        if (!reached)
            mesh.query->closestPointOnPoly(polys[std::size_t(n - 1)], detour::Ptr(goal), end, nullptr);

        ag.corridor.setCorridor(end, polys.data(), n);
        // Drops the wall segments gathered for the old path; the next crowd update collects them
        // afresh.
        ag.boundary.reset();
        ag.partial = !reached && !truncated;
        // For a truncated path targetRef differs from the last polygon, which makes the crowd
        // replan near the corridor's end and Remaining return infinity. For an unreachable goal
        // they are equal, so the agent settles at the end of the partial path.
        ag.targetRef = reached || truncated ? goalRef : polys[std::size_t(n - 1)];
        dtVcopy(ag.targetPos, truncated ? detour::Ptr(goal) : end);
        // Puts the agent in the state the crowd would set after its own search, with no replan or
        // queued path left to replace this corridor.
        ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        ag.targetReplan = false;
        ag.targetReplanTime = 0.0f;
        ag.targetPathqRef = DT_PATHQ_INVALID;
        // An agent already within the stopping distance arrives now, without waiting for an
        // Update.
        CheckArrival(index, 0.0f);
        return true;
    }
};

NavCrowd::NavCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius)
    : impl_(std::make_unique<Impl>(mesh.impl())) {
    detour::UseEngineAllocator();
    capacity = std::max(capacity, 1);
    impl_->crowd.reset(dtAllocCrowd());
    // Detour hands out indices below capacity, which is why the slots and caches get the same
    // size.
    impl_->crowd->init(capacity, std::max(maxAgentRadius, 0.1f), mesh.impl().mesh.get());
    impl_->slots.resize(std::size_t(capacity));
    impl_->caches.resize(std::size_t(capacity));

    // Avoidance qualities as in Detour's own demo: low, medium, good, high.
    dtObstacleAvoidanceParams p = *impl_->crowd->getObstacleAvoidanceParams(0);
    const unsigned char quality[4][3] = {{5, 1, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = quality[i][0];
        p.adaptiveRings = quality[i][1];
        p.adaptiveDepth = quality[i][2];
        impl_->crowd->setObstacleAvoidanceParams(i, &p);
    }
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::capacity() const {
    return static_cast<int>(impl_->slots.size());
}
int NavCrowd::count() const {
    return impl_->count;
}

NavAgentId NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    Impl& m = *impl_;
    if (full()) return {};
    const unsigned char filter = m.FilterFor(params.areaMask);
    Vector3 placed;
    if (!m.mesh.FindNearest(position, m.PlacementExtents(params), *m.crowd->getFilter(filter), placed))
        return {};
    const dtCrowdAgentParams dp = m.ToDetour(params, filter, params.speed);
    const int index = m.crowd->addAgent(detour::Ptr(placed), &dp);
    if (index < 0) return {};
    Impl::Slot& s = m.slots[std::size_t(index)];
    // Saved before the slot is reset; starting again from 0 would make ids of earlier agents match
    // the new one.
    const std::uint32_t generation = s.generation + 1;
    s = Impl::Slot{};
    s.used = true;
    s.generation = generation;
    s.params = params;
    // The measurement belongs to the agent that had this index before.
    m.caches[std::size_t(index)].valid = false;
    ++m.count;
    return {index, generation};
}

void NavCrowd::Remove(NavAgentId id) {
    Impl::Slot* s = impl_->Find(id);
    if (!s) return;
    impl_->crowd->removeAgent(id.index);
    s->used = false;
    --impl_->count;
}

bool NavCrowd::Contains(NavAgentId id) const {
    return impl_->Find(id) != nullptr;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    Impl::Slot* s = impl_->Find(id);
    if (!s) return;
    const bool stoppingChanged = s->params.stoppingDistance != params.stoppingDistance;
    s->params = params;
    dtCrowdAgent& ag = impl_->Agent(id);
    // Keeps the current maxSpeed, which is 0 for a held agent; the next Update applies the new
    // speed.
    const dtCrowdAgentParams dp =
        impl_->ToDetour(params, impl_->FilterFor(params.areaMask), ag.params.maxSpeed);
    impl_->crowd->updateAgentParameters(id.index, &dp);
    // An agent that arrived 1.5 from its end with stopping distance 2 has to walk on when the
    // distance becomes 0.5, so arrival is decided anew.
    if (stoppingChanged) {
        s->arrived = false;
        impl_->CheckArrival(std::size_t(id.index), 0.0f);
    }
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
    // Static, so the reference returned for an unknown id stays good after the call.
    static const NavAgentParams kNone;
    const Impl::Slot* s = impl_->Find(id);
    return s ? s->params : kNone;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
    // Only sets the flag: the agent halts at the next Update and keeps its path for when it is
    // released.
    if (Impl::Slot* s = impl_->Find(id)) s->stopped = stopped;
}

bool NavCrowd::SetDestination(NavAgentId id, const Vector3& target) {
    Impl::Slot* s = impl_->Find(id);
    return s && impl_->Plan(std::size_t(id.index), target);
}

void NavCrowd::ResetPath(NavAgentId id) {
    Impl::Slot* s = impl_->Find(id);
    if (!s) return;
    // The stopped flag is not cleared, so a stopped agent given a new target still waits for
    // SetStopped(false).
    impl_->crowd->resetMoveTarget(id.index);
    s->hasRequest = false;
    s->arrived = false;
    s->remainingValid = false;
}

bool NavCrowd::Warp(NavAgentId id, const Vector3& position) {
    Impl& m = *impl_;
    Impl::Slot* s = m.Find(id);
    if (!s) return false;
    dtCrowdAgent& ag = m.Agent(id);
    Vector3 placed;
    // The place is looked up before anything changes, so a failed warp leaves the agent and its
    // path alone. A successful one drops the destination, which the caller has to set again.
    const dtPolyRef ref = m.mesh.FindNearest(position, m.PlacementExtents(s->params), m.Filter(ag), placed);
    if (!ref) return false;
    // What dtCrowd::addAgent does to a fresh agent, keeping its slot and parameters.
    ag.corridor.reset(ref, detour::Ptr(placed));
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.0f;
    ag.targetReplanTime = 0.0f;
    ag.nneis = 0;
    ZeroMotion(ag);
    dtVcopy(ag.npos, detour::Ptr(placed));
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    ag.targetRef = 0;
    ag.ncorners = 0;
    s->hasRequest = false;
    s->arrived = false;
    s->remainingValid = false;
    s->held = placed;
    return true;
}

void NavCrowd::Update(float deltaTime) {
    Impl& m = *impl_;
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(deltaTime > 0.0f)) return;
    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        Impl::Slot& s = m.slots[i];
        if (!s.used) continue;
        dtCrowdAgent& ag = *m.crowd->getEditableAgent(int(i));
        // Arrived agents are held too, otherwise their neighbours would push them off their end
        // point.
        s.holding = s.stopped || s.params.speed <= 0.0f || s.arrived;
        const float speed = s.holding ? 0.0f : s.params.speed;
        // With radius 0.5 this begins at a horizontal distance of 1 plus kArrivalSnap.
        const bool finalApproach =
            ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
            dtVdist2D(ag.npos, ag.corridor.getTarget()) < 2.0f * ag.params.radius + kArrivalSnap;
        const unsigned char flags = finalApproach ? Impl::kFinalApproach : Impl::kSteering;
        if (ag.params.maxSpeed != speed || ag.params.updateFlags != flags) {
            dtCrowdAgentParams p = ag.params;
            p.maxSpeed = speed;
            p.updateFlags = flags;
            m.crowd->updateAgentParameters(int(i), &p);
        }
        if (s.holding) {
            s.held = detour::Vec(ag.npos);
            ZeroMotion(ag);
        }
    }

    // Steers and moves the agents and resolves overlaps between them, which can shift held agents
    // as well.
    m.crowd->update(deltaTime, nullptr);

    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        Impl::Slot& s = m.slots[i];
        if (!s.used) continue;
        dtCrowdAgent& ag = *m.crowd->getEditableAgent(int(i));
        if (s.holding) {
            // Brings a pushed agent back through its corridor, so that polygon and position still
            // agree.
            if (dtVdistSqr(ag.npos, detour::Ptr(s.held)) > 0.0f) {
                ag.corridor.movePosition(detour::Ptr(s.held), m.mesh.query.get(), &m.Filter(ag));
                dtVcopy(ag.npos, ag.corridor.getPos());
            }
            ZeroMotion(ag);
            // A held agent has not moved, so the length of a valid path still holds, but a pending
            // request may have been answered during the update.
            if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) s.remainingValid = false;
            continue;
        }
        // Has to come before CheckArrival, which would otherwise judge the new position by last
        // frame's length.
        s.remainingValid = false;
        m.CheckArrival(i, dtVlen(ag.vel) * deltaTime);
    }
}

Vector3 NavCrowd::position(NavAgentId id) const {
    return impl_->Find(id) ? detour::Vec(impl_->Agent(id).npos) : Vector3(0);
}

Vector3 NavCrowd::velocity(NavAgentId id) const {
    return impl_->Find(id) ? detour::Vec(impl_->Agent(id).vel) : Vector3(0);
}

bool NavCrowd::hasPath(NavAgentId id) const {
    if (!impl_->Find(id)) return false;
    const unsigned char state = impl_->Agent(id).targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || IsPending(state);
}

bool NavCrowd::pathPending(NavAgentId id) const {
    return impl_->Find(id) && IsPending(impl_->Agent(id).targetState);
}

bool NavCrowd::arrived(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    return s && s->arrived;
}

NavMeshPathStatus NavCrowd::pathStatus(NavAgentId id) const {
    if (!hasPath(id)) return NavMeshPathStatus::PathInvalid;
    // A truncated path is not marked partial, so it reads PathComplete while remainingDistance
    // gives infinity.
    return impl_->Agent(id).partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavCrowd::remainingDistance(NavAgentId id) {
    Impl::Slot* s = impl_->Find(id);
    // Also 0 for an agent without a path, so arrival has to be asked of arrived() and not read
    // from a zero here.
    return s ? impl_->Remaining(std::size_t(id.index)) : 0.0f;
}

bool NavCrowd::CopyPath(NavAgentId id, NavMeshPath& path) {
    // Cleared first, so a false return leaves an empty path marked invalid.
    path.mutableCorners().clear();
    path.status(NavMeshPathStatus::PathInvalid);
    if (!hasPath(id)) return false;
    Impl& m = *impl_;
    const dtCrowdAgent& ag = m.Agent(id);
    int n = 0;
    if (dtStatusFailed(m.mesh.query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                      ag.corridor.getPathCount(), m.straight.data(), nullptr,
                                                      nullptr, &n, kCorridorPolygons + 2, 0)))
        return false;
    // The first corner is the agent's own position and the last is the end of its corridor, which
    // for a partial path is short of the requested target.
    for (int i = 0; i < n; ++i) path.mutableCorners().push_back(detour::Vec(&m.straight[std::size_t(i) * 3]));
    path.status(pathStatus(id));
    return true;
}

}  // namespace platform

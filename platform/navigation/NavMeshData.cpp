/*
 * Turns a blob of prebuilt Detour tiles into a live mesh and answers path and nearest-point
 * queries on it. Restore works in a fixed order: settings and bounds, mesh, tiles, then the query
 * object bound to that mesh; a step that cannot go on returns null and leaves a message in the
 * report. The queries turn an area mask into a polygon filter and go through the one query object
 * in Impl. CalculatePath also writes to buffers held there, so calls on the same mesh must not
 * overlap.
 */
#include "platform/navigation/NavMeshData.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/NavMeshBlob.h"

namespace platform {

namespace {

// Clips the box `center` ± `half` to the mesh bounds; false when they do not meet (or the input is
// not finite), which also keeps Detour's tile arithmetic away from huge coordinates.
bool ClipToBounds(const Vector3 bounds[2], Vector3& center, Vector3& half) {
    // A single NaN or infinity makes the whole sum non-finite, so one test covers all six values.
    if (!std::isfinite(center.x + center.y + center.z + half.x + half.y + half.z)) return false;
    const Vector3 lo = glm::max(center - half, bounds[0]);
    const Vector3 hi = glm::min(center + half, bounds[1]);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    center = (lo + hi) * 0.5f;
    // On one axis, bounds 0..10 with center 12 and half 5 give lo 7 and hi 10, so center becomes
    // 8.5 and half 1.5 plus the margin. The margin gives some thickness to a box that merely
    // touches the bounds, where lo equals hi.
    half = (hi - lo) * 0.5f + Vector3(1e-3f);
    return true;
}

// Straight-line nearest polygon point, over every polygon the search box touches.
class NearestPointQuery final : public dtPolyQuery {
public:
    // Neither argument is copied, so both must outlive this object.
    NearestPointQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
    // Detour may hand over the polygons of one search in several batches, so the best result lives
    // in members and carries over between calls.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = dtVdistSqr(center_, closest);
            // Squared distances order the same way as distances and save a root per polygon. On a
            // tie the polygon seen first stays.
            if (d < bestDistanceSq) {
                bestDistanceSq = d;
                bestRef = refs[i];
                dtVcopy(best, closest);
            }
        }
    }
    float bestDistanceSq = std::numeric_limits<float>::max();
    // Zero is Detour's null reference; it remains when no polygon could be measured.
    dtPolyRef bestRef = 0;
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

}  // namespace

// Returns 0 when no polygon passes the filter near `pos`; `nearest` is then left unwritten.
dtPolyRef NavMeshData::Impl::FindNearest(const Vector3& pos, const Vector3& extents,
                                         const dtQueryFilter& filter, Vector3& nearest) const {
    Vector3 center = pos, half = extents;
    if (!ClipToBounds(bounds, center, half)) return 0;
    dtPolyRef ref = 0;
    float pt[3];
    // findNearestPoly can succeed without finding a polygon, leaving the reference 0, so both the
    // status and `ref` are tested.
    if (dtStatusFailed(query->findNearestPoly(detour::Ptr(pos), detour::Ptr(extents), &filter, &ref, pt)) ||
        !ref)
        return 0;
    nearest = detour::Vec(pt);
    return ref;
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr can delete an Impl only where that type is complete.
NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::Restore(const detail::NavMeshBlob& blob,
                                                  NavMeshBuildReport* report) {
    detour::UseEngineAllocator();
    NavMeshBuildReport local;
    NavMeshBuildReport& r = report ? *report : local;
    // Drops results of an earlier call. `built` stays false until the last step, so each early
    // return below reports a mesh that was not built.
    r = NavMeshBuildReport{};
    r.inputTriangles = blob.inputTriangles;
    r.message = blob.message;
    if (blob.tiles.empty()) {
        if (r.message.empty()) r.message = "the geometry has no walkable surface for this agent";
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->settings = blob.settings;
    impl->bounds[0] = blob.bounds[0];
    impl->bounds[1] = blob.bounds[1];
    dtNavMeshParams params;
    // Fingerprint hashes the mesh parameters as raw bytes, so none may be left indeterminate.
    std::memset(&params, 0, sizeof(params));
    dtVcopy(params.orig, blob.params.orig);
    params.tileWidth = blob.params.tileWidth;
    params.tileHeight = blob.params.tileHeight;
    params.maxTiles = blob.params.maxTiles;
    params.maxPolys = blob.params.maxPolys;
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        r.message = "Detour could not create the navigation mesh";
        return nullptr;
    }
    // The mesh links the tiles it is given in place, so each gets a copy; added in the builder's
    // order, they get the same tile references every time.
    int failed = 0;
    for (const std::vector<unsigned char>& tile : blob.tiles) {
        // The buffer must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it
        // with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!data) {
            ++failed;
            continue;
        }
        std::memcpy(data, tile.data(), tile.size());
        // The mesh takes ownership only if addTile succeeds; after a failure the buffer still
        // belongs to this loop and is freed here.
        if (dtStatusFailed(
                impl->mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            ++failed;
            continue;
        }
        ++impl->tiles;
    }
    // Dropped tiles do not end the restore; the mesh goes on with the rest. A message that came
    // with the blob is kept, and the warning is joined to it with "; ".
    if (failed > 0) {
        if (!r.message.empty()) r.message += "; ";
        r.message += std::to_string(failed) + " tile(s) could not be added: out of memory";
    }
    const dtNavMesh& mesh = *impl->mesh;
    // getMaxTiles is the number of slots, not of loaded tiles; an empty slot has no header.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) impl->polygons += tile->header->polyCount;
    }
    r.tiles = impl->tiles;
    r.polygons = impl->polygons;
    if (impl->polygons == 0) {
        if (r.message.empty()) r.message = "the geometry has no walkable surface for this agent";
        return nullptr;
    }
    // The query keeps a pointer to the mesh, so the mesh must live as long as the query is in use.
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), Impl::kQueryNodes))) {
        r.message = "Detour could not create the query";
        return nullptr;
    }
    r.built = true;
    // The constructor is private and out of reach for make_unique, hence the plain `new`.
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

// Each hash seeds the next one, so slot order counts as well as content. The tile reference is
// hashed too, so equal tile bytes under another reference change the input.
std::uint64_t NavMeshData::Fingerprint() const {
    const dtNavMesh& mesh = *impl_->mesh;
    const dtNavMeshParams* params = mesh.getParams();
    std::uint64_t h = detail::HashBytes({reinterpret_cast<const unsigned char*>(params), sizeof(*params)});
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        const dtTileRef ref = mesh.getTileRef(tile);
        h = detail::HashBytes({reinterpret_cast<const unsigned char*>(&ref), sizeof(ref)}, h);
        h = detail::HashBytes({tile->data, std::size_t(tile->dataSize)}, h);
    }
    return h;
}

const NavMeshBuildSettings& NavMeshData::settings() const {
    return impl_->settings;
}
int NavMeshData::tileCount() const {
    return impl_->tiles;
}
int NavMeshData::polygonCount() const {
    return impl_->polygons;
}

bool NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    // Cleared before any test, so a call that returns false leaves no corners and the status
    // PathInvalid.
    path.mutableCorners().clear();
    path.status(NavMeshPathStatus::PathInvalid);
    Impl& m = *impl_;
    dtQueryFilter filter;
    filter.setIncludeFlags(detour::IncludeFlags(areaMask));
    // With no include flag set the filter would reject every polygon, so the search is skipped.
    if (filter.getIncludeFlags() == 0) return false;

    const Vector3 extents = m.settings.QueryExtents();
    Vector3 start, goal;
    const dtPolyRef startRef = m.FindNearest(from, extents, filter, start);
    const dtPolyRef goalRef = startRef ? m.FindNearest(to, extents, filter, goal) : 0;
    if (!startRef || !goalRef) return false;

    int count = 0;
    dtStatus status = m.query->findPath(startRef, goalRef, detour::Ptr(start), detour::Ptr(goal), &filter,
                                        m.polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // The path is partial if Detour says so or if its last polygon is not the goal's. The second
    // test also catches a corridor cut off at kMaxPathPolygons.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || m.polys[std::size_t(count - 1)] != goalRef;
    if (partial) {
        // The goal lies outside the last polygon reached, so it is moved to the closest point on
        // that polygon, where the corners can end.
        float closest[3];
        if (dtStatusFailed(m.query->closestPointOnPoly(m.polys[std::size_t(count - 1)], detour::Ptr(goal),
                                                       closest, nullptr)))
            return false;
        goal = detour::Vec(closest);
    }
    int corners = 0;
    status =
        m.query->findStraightPath(detour::Ptr(start), detour::Ptr(goal), m.polys.data(), count,
                                  m.straight.data(), nullptr, nullptr, &corners, kMaxPathPolygons + 2, 0);
    if (dtStatusFailed(status) || corners == 0) return false;
    std::vector<Vector3>& out = path.mutableCorners();
    // The buffer holds three floats per corner, so corner 2 starts at float 6.
    for (int i = 0; i < corners; ++i) out.push_back(detour::Vec(&m.straight[std::size_t(i) * 3]));
    path.status(partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
    return true;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(const Vector3& position, float maxDistance,
                                                      int areaMask) {
    Impl& m = *impl_;
    // Written as a negated comparison so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    dtQueryFilter filter;
    filter.setIncludeFlags(detour::IncludeFlags(areaMask));
    if (filter.getIncludeFlags() == 0) return std::nullopt;
    Vector3 center = position, half(maxDistance);
    if (!ClipToBounds(m.bounds, center, half)) return std::nullopt;

    // Distances are measured from the original position, not from the clipped center that bounds
    // the search.
    NearestPointQuery nearest(*m.query, detour::Ptr(position));
    if (dtStatusFailed(m.query->queryPolygons(detour::Ptr(center), detour::Ptr(half), &filter, &nearest)) ||
        !nearest.bestRef)
        return std::nullopt;
    const float distance = std::sqrt(nearest.bestDistanceSq);
    // The search volume is a box, so its corners reach beyond the radius: with maxDistance 2 a
    // corner is about 3.46 away.
    if (distance > maxDistance) return std::nullopt;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m.mesh->getTileAndPolyByRefUnsafe(nearest.bestRef, &tile, &poly);
    NavMeshHit hit;
    hit.position = detour::Vec(nearest.best);
    hit.distance = distance;
    // Detour areas are one higher than mask bits: area 3 gives 1 << 2, which is 4. Area 0 has no
    // bit and gives mask 0.
    hit.mask = poly && poly->getArea() > 0 ? std::int32_t(1u << (poly->getArea() - 1)) : 0;
    return hit;
}

}  // namespace platform

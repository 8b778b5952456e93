// Recast pipeline: triangle soup -> voxel heightfield -> regions -> polygons -> Detour tiles.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/NavMeshBlob.h"

namespace platform {

namespace detour {

namespace {
// Both libraries test for a null pointer when memory runs out and do not expect exceptions, so a
// failed operator new is turned into one here.
void* Allocate(std::size_t size) {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* DetourAlloc(std::size_t size, dtAllocHint) {
    return Allocate(size);
}
void* RecastAlloc(std::size_t size, rcAllocHint) {
    return Allocate(size);
}
void Free(void* p) {
    ::operator delete(p);
}
}  // namespace

// Must run before the first Detour or Recast allocation, or a block from the libraries' own
// allocator would be released through Free. The static initializer runs once, even when several
// threads arrive together.
void UseEngineAllocator() {
    static const bool installed = [] {
        dtAllocSetCustom(&DetourAlloc, &Free);
        rcAllocSetCustom(&RecastAlloc, &Free);
        return true;
    }();
    (void)installed;
}

}  // namespace detour

namespace {

// Keeps the first error Recast logs during a build, across all its tiles. BuildTile replaces the
// text for failures it finds itself, and BuildNavMeshBlob puts it into the blob's message.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && lastError.empty())
            lastError.assign(msg, std::size_t(std::max(len, 0)));
    }
};

// These deleters let unique_ptr own Recast's objects, so every early return below releases them.
// Each must call the free function that matches the rcAlloc call.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Starts inverted, min at the largest float and max at the lowest, so the first Add sets both
// corners and a box without points overlaps nothing.
struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};
    void Add(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool OverlapsXZ(const float* bmin, const float* bmax) const {
        return min.x <= bmax[0] && max.x >= bmin[0] && min.z <= bmax[2] && max.z >= bmin[2];
    }
};

// The geometry in the form Recast reads, with every source turned the right way round and every
// triangle given its Recast area (RC_NULL_AREA when too steep to walk on).
struct PreparedGeometry {
    // Points into the caller's geometry, which must outlive this struct; the indices below are a
    // copy because flipping reorders them.
    const std::vector<Vector3>* vertices = nullptr;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    std::vector<Bounds> triangleBounds;
    struct Source {
        int first;
        int count;
        bool solid;
        Bounds bounds;
    };
    std::vector<Source> sources;
    Bounds bounds;
};

void PrepareGeometry(const NavMeshGeometry& geometry, float maxSlope, PreparedGeometry& out) {
    const std::vector<Vector3>& v = geometry.vertices();
    const std::vector<int>& idx = geometry.indices();
    out.vertices = &v;
    out.triangles = idx;
    out.areas.assign(idx.size() / 3, RC_NULL_AREA);
    out.triangleBounds.resize(idx.size() / 3);
    // The upward part of a unit normal is the cosine of its slope, so the limit becomes one
    // comparison: for 45 degrees, y must exceed about 0.707.
    const float walkableY = std::cos(maxSlope * kDeg2Rad);

    for (const NavMeshGeometrySource& src : geometry.sources()) {
        // Orientation: a solid's faces point outwards when its signed volume is positive; an open
        // surface (ground, terrain) is taken to face mostly upwards.
        const int end = src.firstTriangle + src.triangleCount;
        // Measuring from a vertex of the source keeps the products small, and so more precise,
        // when the level lies far from the world origin.
        Vector3 origin = v[std::size_t(idx[std::size_t(src.firstTriangle) * 3])];
        double orientation = 0.0;
        for (int t = src.firstTriangle; t < end; ++t) {
            const Vector3 a = v[std::size_t(idx[std::size_t(t) * 3])] - origin;
            const Vector3 b = v[std::size_t(idx[std::size_t(t) * 3 + 1])] - origin;
            const Vector3 c = v[std::size_t(idx[std::size_t(t) * 3 + 2])] - origin;
            // Adds six times a signed tetrahedron volume for a solid, or twice the area seen from
            // above for an open surface. Only the sum's sign counts: upward triangles covering 9
            // and a downward one covering 1 give 2 x (9 - 1) = 16, so nothing flips.
            orientation +=
                src.solid ? double(glm::dot(a, glm::cross(b, c))) : double(glm::cross(b - a, c - a).y);
        }
        const bool flip = orientation < 0.0;

        PreparedGeometry::Source prepared{src.firstTriangle, src.triangleCount, src.solid, {}};
        for (int t = src.firstTriangle; t < end; ++t) {
            int* tri = &out.triangles[std::size_t(t) * 3];
            if (flip) std::swap(tri[1], tri[2]);
            const Vector3& a = v[std::size_t(tri[0])];
            const Vector3& b = v[std::size_t(tri[1])];
            const Vector3& c = v[std::size_t(tri[2])];
            const Vector3 n = glm::cross(b - a, c - a);
            const float len = math::Magnitude(n);
            // A triangle without area has no normal; the length test keeps it out of the division
            // and leaves it RC_NULL_AREA. Areas are stored plus one because 0 is RC_NULL_AREA:
            // source area 2 becomes 3.
            if (len > 1e-12f && n.y / len > walkableY)
                out.areas[std::size_t(t)] = static_cast<unsigned char>(src.area + 1);
            Bounds& tb = out.triangleBounds[std::size_t(t)];
            tb.Add(a);
            tb.Add(b);
            tb.Add(c);
            prepared.bounds.Add(tb.min);
            prepared.bounds.Add(tb.max);
        }
        out.bounds.Add(prepared.bounds.min);
        out.bounds.Add(prepared.bounds.max);
        out.sources.push_back(prepared);
    }
}

// Rasterizes a solid source as filled columns: from the lowest to the highest surface of the shape
// in each cell, so the space inside it is blocked. The column takes the area of its top surface.
bool RasterizeSolid(rcContext& ctx, const PreparedGeometry& geo, const PreparedGeometry::Source& src,
                    const rcConfig& cfg, rcHeightfield& target) {
    const float cs = cfg.cs;
    // Clamped because a source may reach past the tile. With the grid starting at 10 and cells of
    // 0.5, 11.2 gives floor(2.4) = 2, and 7 gives -6, which becomes 0.
    auto cell = [&](float world, int axis, int limit) {
        return std::clamp(static_cast<int>(std::floor((world - cfg.bmin[axis]) / cs)), 0, limit - 1);
    };
    const int x0 = cell(src.bounds.min.x, 0, cfg.width), x1 = cell(src.bounds.max.x, 0, cfg.width);
    const int z0 = cell(src.bounds.min.z, 2, cfg.height), z1 = cell(src.bounds.max.z, 2, cfg.height);
    const int w = x1 - x0 + 1, h = z1 - z0 + 1;
    // The scratch grid starts on a cell border of the target and shares its vertical origin, so
    // its cells and span heights carry over without conversion.
    const float bmin[3] = {cfg.bmin[0] + float(x0) * cs, cfg.bmin[1], cfg.bmin[2] + float(z0) * cs};
    const float bmax[3] = {bmin[0] + float(w) * cs, cfg.bmax[1], bmin[2] + float(h) * cs};

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> scratch(rcAllocHeightfield());
    if (!scratch || !rcCreateHeightfield(&ctx, *scratch, w, h, bmin, bmax, cs, cfg.ch)) return false;
    const float* verts = detour::Ptr((*geo.vertices)[0]);
    const int nverts = static_cast<int>(geo.vertices->size());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, &geo.triangles[std::size_t(src.first) * 3],
                              &geo.areas[std::size_t(src.first)], src.count, *scratch, cfg.walkableClimb))
        return false;
    // A cell's spans are linked from low to high, so the first one's bottom and the last one's top
    // bound the column: spans 0 to 2 and 10 to 12 become one span 0 to 12.
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const rcSpan* s = scratch->spans[x + z * w];
            if (!s) continue;
            const rcSpan* top = s;
            while (top->next) top = top->next;
            if (!rcAddSpan(&ctx, target, x0 + x, z0 + z, static_cast<unsigned short>(s->smin),
                           static_cast<unsigned short>(top->smax), static_cast<unsigned char>(top->area),
                           cfg.walkableClimb))
                return false;
        }
    }
    return true;
}

struct TileScratch {
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

enum class TileResult { Built, Empty, Failed };

// Takes one tile from triangles to Detour data. Only on Built does outData hold a block, which the
// caller must release with dtFree. Empty is a normal outcome, a tile with nothing to walk on.
TileResult BuildTile(BuildContext& ctx, const PreparedGeometry& geo, const rcConfig& base,
                     const NavMeshBuildSettings& s, int tx, int ty, TileScratch& scratch,
                     unsigned char** outData, int* outSize, int maxPolys) {
    // Only x and z change per tile; the shared vertical range makes heights agree between
    // neighbours. With 128 cells of 1/6 unit a tile is about 21.33 units wide, so tile 2 starts
    // about 42.67 from the level's origin, before the border.
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld;
    cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    const float border = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return TileResult::Failed;

    scratch.triangles.clear();
    scratch.areas.clear();
    bool any = false;
    for (const PreparedGeometry::Source& src : geo.sources) {
        if (!src.bounds.OverlapsXZ(cfg.bmin, cfg.bmax)) continue;
        any = true;
        if (src.solid) {
            if (!RasterizeSolid(ctx, geo, src, cfg, *solid)) return TileResult::Failed;
            continue;
        }
        // Triangles of open surfaces are gathered from all sources and rasterized in one call
        // below; a solid needs its own column fill.
        for (int t = src.first; t < src.first + src.count; ++t) {
            if (!geo.triangleBounds[std::size_t(t)].OverlapsXZ(cfg.bmin, cfg.bmax)) continue;
            scratch.triangles.insert(scratch.triangles.end(), &geo.triangles[std::size_t(t) * 3],
                                     &geo.triangles[std::size_t(t) * 3] + 3);
            scratch.areas.push_back(geo.areas[std::size_t(t)]);
        }
    }
    if (!any) return TileResult::Empty;
    if (!scratch.areas.empty()) {
        const float* verts = detour::Ptr((*geo.vertices)[0]);
        if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(geo.vertices->size()),
                                  scratch.triangles.data(), scratch.areas.data(),
                                  static_cast<int>(scratch.areas.size()), *solid, cfg.walkableClimb))
            return TileResult::Failed;
    }

    // The order matters: the first filter makes low obstacles an agent can step onto walkable, the
    // second removes spans beside deep drops, the third those without headroom. Run later, the
    // first could bring back spans the ledge filter had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return TileResult::Failed;
    solid.reset();
    if (chf->spanCount == 0) return TileResult::Empty;
    // Erosion goes first because the distance field and the regions are made from the areas that
    // remain, so the polygons already keep the agent's radius from walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return TileResult::Failed;
    if (!rcBuildDistanceField(&ctx, *chf)) return TileResult::Failed;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return TileResult::Failed;

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return TileResult::Failed;
    if (cset->nconts == 0) return TileResult::Empty;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return TileResult::Failed;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return TileResult::Failed;
    chf.reset();
    cset.reset();

    if (pmesh->npolys == 0) return TileResult::Empty;
    // Detour numbers a tile's vertices with 16 bits, and a polygon number must fit the bits that
    // BuildNavMeshBlob leaves for it in a reference.
    if (pmesh->nverts >= 0xffff || pmesh->npolys > maxPolys) {
        ctx.lastError = "a tile holds too many polygons; lower tileSize";
        return TileResult::Failed;
    }
    // Each area gets its own flag bit, so a query can choose areas by mask: stored area 1 gives 1,
    // area 3 gives 4.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const unsigned char area = pmesh->areas[i];
        pmesh->flags[i] = area == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (area - 1));
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The mesh's own bounds are used, not cfg's: building the contours takes the border off again,
    // so these enclose the bare tile.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, outData, outSize)) {
        ctx.lastError = "Detour could not create the tile data";
        return TileResult::Failed;
    }
    return TileResult::Built;
}

// The most voxel columns a build may rasterize: about a 1.3 km square level at the default cell size.
constexpr double kMaxGridCells = 64.0e6;

int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

}  // namespace

namespace detail {

// Makes the mesh as plain bytes, one buffer per tile that has polygons. Refused input gives a blob
// with a message and no tiles.
NavMeshBlob BuildNavMeshBlob(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    detour::UseEngineAllocator();
    NavMeshBlob blob;
    blob.inputTriangles = geometry.triangleCount();
    const NavMeshBuildSettings s = settings.Sanitized();
    blob.settings = s;
    if (geometry.empty()) {
        blob.message = "no navigation geometry";
        return blob;
    }

    PreparedGeometry geo;
    PrepareGeometry(geometry, s.maxSlope, geo);

    // Every count below is made from these bounds: refuse geometry whose extent is not a number or
    // would need a voxel grid beyond what a level can afford, before anything is converted to int.
    const Vector3 extent = geo.bounds.max - geo.bounds.min;
    const double cellsX = double(extent.x) / s.cellSize, cellsZ = double(extent.z) / s.cellSize;
    // Written as a negated range so that not-a-number, for which these comparisons are false, is
    // refused too. An extent of 7999 x 7999 cells gives exactly 64 million and still passes.
    if (!(cellsX >= 0 && cellsZ >= 0 && (cellsX + 1) * (cellsZ + 1) <= kMaxGridCells) ||
        !std::isfinite(extent.y)) {
        blob.message = fmt::format(
            "the geometry spans {:.0f} x {:.0f} cells, more than a build may take ({:.0f}); raise cellSize",
            cellsX, cellsZ, kMaxGridCells);
        return blob;
    }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounded to the strict side: height and radius up, climb down. With the defaults the height
    // is 24 cells, the climb 0.4 / (1/12) = 4.8 becomes 4, and the radius is 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Wider than the radius, so erosion starting at the edge of the padded grid stops before the
    // tile itself. A radius of 3 gives a border of 6 and a default grid 128 + 12 = 140 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // Voxel tops are rounded up to whole cells; starting the grid just under one cell below the lowest
    // point puts surfaces at whole-cell heights above it (flat floors, most authored levels) exactly
    // where they are instead of up to a cell higher. Headroom above the highest surface gives its
    // spans free space over them.
    const Vector3 bmin = geo.bounds.min - Vector3(0, cfg.ch * 0.999f, 0);
    const Vector3 bmax = geo.bounds.max + Vector3(0, s.agentHeight, 0);
    rcVcopy(cfg.bmin, detour::Ptr(bmin));
    rcVcopy(cfg.bmax, detour::Ptr(bmax));
    if ((bmax.y - bmin.y) / cfg.ch > float(RC_SPAN_MAX_HEIGHT)) {
        blob.message = "the geometry is too tall for the cell height; raise cellHeight";
        return blob;
    }

    int gridW = 0, gridH = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
    // Rounds up so that a partly filled last tile is kept: 300 cells in tiles of 128 give 427 /
    // 128 = 3.
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    const int tileBits = CeilLog2(unsigned(std::max(1, tilesX * tilesZ)));
    // A 32-bit Detour polygon reference needs at least 10 bits for its salt, which leaves 22 for
    // tile and polygon numbers. Six tiles take 3 bits and leave 19 for polygons; 14 tile bits
    // still leave 8, or 256 polygons per tile.
    if (tileBits > 14) {
        blob.message = "the level needs too many tiles; raise tileSize or cellSize";
        return blob;
    }
    const int polyBits = 22 - tileBits;

    blob.bounds[0] = bmin;
    blob.bounds[1] = bmax;
    NavMeshBlob::Params& params = blob.params;
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = float(cfg.tileSize) * cfg.cs;
    params.tileHeight = float(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;

    BuildContext ctx;
    TileScratch scratch;
    int failedTiles = 0;
    for (int ty = 0; ty < tilesZ; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            unsigned char* data = nullptr;
            int size = 0;
            const TileResult result =
                BuildTile(ctx, geo, cfg, s, tx, ty, scratch, &data, &size, params.maxPolys);
            if (result == TileResult::Failed) {
                ++failedTiles;
                continue;
            }
            if (result == TileResult::Empty) continue;
            // A failed copy counts as a failed tile instead of leaving the loop, so dtFree below
            // still releases the block.
            try {
                blob.tiles.emplace_back(data, data + size);
            } catch (const std::bad_alloc&) {
                ++failedTiles;
            }
            dtFree(data);
        }
    }
    // Tiles that were built stay in the blob, so a message may come with a partial mesh.
    if (failedTiles > 0)
        blob.message = fmt::format("{} tile(s) could not be built: {}", failedTiles,
                                   ctx.lastError.empty() ? std::string("out of memory") : ctx.lastError);
    return blob;
}

}  // namespace detail

// Builds every time, without the cache or bakes, but goes through the same blob and Restore as
// NavMeshBuildCache::Obtain, so the mesh is put together the same way.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry,
                                                const NavMeshBuildSettings& settings,
                                                NavMeshBuildReport* report) {
    return Restore(detail::BuildNavMeshBlob(geometry, settings), report);
}

}  // namespace platform

/*
 * Turns boxes into a triangle soup and runs it through Recast to a single Detour tile. The soup is
 * voxelized, filtered, shrunk by the agent's radius, split into regions, traced into contours and
 * cut into polygons, which Detour packs into one block of memory. Each stage reads what the ones
 * before it made, so their order is fixed, and a failing stage logs its name and ends the bake
 * with an empty mesh. BakedMesh owns the resulting block until it is released, and the hash
 * identifies the input for the cache.
 */
#include "engine/navigation/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine_interface/log.h"

namespace engine::navigation {

// Bump when the bake changes, so old cache files are not taken for new ones.
constexpr uint32_t kBakeVersion = 1;
// Polygon flags are one bit per area; everything we bake is area 0.
constexpr unsigned short kWalkFlag = 1;

void BakeGeometry::addBox(const Mat4& m, Vec3 h) {
    int base = int(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        Vec3 p = Vec3(m * Vec4(corner, 1));
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    // Counter-clockwise seen from outside (Recast takes a face as walkable by its normal).
    static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                     {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                     {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    // The face table counts from 0, so base shifts it past the vertices already in the soup: a
    // second box starts at 8.
    for (auto& f : faces)
        for (int v : f)
            triangles.push_back(base + v);
}

// Frees the block held so far, then empties the source so that its destructor does not free the
// same block again. The self check keeps a self-move from freeing the data it is about to keep.
BakedMesh& BakedMesh::operator=(BakedMesh&& o) noexcept {
    if (this != &o) {
        dtFree(data);
        data = o.data;
        size = o.size;
        o.data = nullptr;
        o.size = 0;
    }
    return *this;
}

BakedMesh::~BakedMesh() {
    dtFree(data);
}

unsigned char* BakedMesh::release() {
    unsigned char* d = data;
    data = nullptr;
    size = 0;
    return d;
}

namespace {

// One deleter for the Recast types used here, so an early return from bake() frees whatever was
// built by then.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

BakedMesh failed(const char* step) {
    log::error("NAVIGATION", "bake failed at {}", step);
    return {};
}

// The geometry's bounds into bmin and bmax, when every vertex is a finite number and they fit
// the grid: at most kMaxBakeCells cells a side across, and Recast's span heights
// (RC_SPAN_MAX_HEIGHT cells of half the cell size) up. Else false, logged with the reason.
bool withinGrid(const BakeGeometry& g, float cellSize, float* bmin, float* bmax) {
    // Comes before the bounds: comparisons with NaN are false, so the minimum and maximum could
    // lose one and still look normal.
    for (float v : g.vertices)
        if (!std::isfinite(v)) {
            log::error("NAVIGATION", "bake refused: a vertex is not a finite number");
            return false;
        }
    rcCalcBounds(g.vertices.data(), int(g.vertices.size() / 3), bmin, bmax);
    // In double: the extent of far-apart floats can overflow a float.
    const double across = std::max(double(bmax[0]) - bmin[0], double(bmax[2]) - bmin[2]);
    const double up = double(bmax[1]) - bmin[1];
    if (across / cellSize <= kMaxBakeCells && up / (cellSize * 0.5) <= RC_SPAN_MAX_HEIGHT)
        return true;
    log::error("NAVIGATION",
               "bake refused: the geometry spans {:.1f} m across and {:.1f} m up, more than {} "
               "cells of {} m across or {} of {} m up",
               across, up, kMaxBakeCells, cellSize, RC_SPAN_MAX_HEIGHT, cellSize * 0.5f);
    return false;
}

}  // namespace

BakedMesh bake(const BakeGeometry& g, const BakeSettings& s) {
    int nv = int(g.vertices.size() / 3), nt = int(g.triangles.size() / 3);
    // Also protects withinGrid, as rcCalcBounds reads the first vertex without looking at the
    // count.
    if (nt == 0) return failed("collecting geometry (nothing marked for navigation)");
    // Phrased as "not above 0" so that NaN is refused as well.
    if (!(s.agentRadius > 0 && s.agentHeight > 0 && s.cellSize > 0))
        return failed("settings (radius, height and cell size must be above 0)");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellSize * 0.5f;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast wants whole cells, so height and radius round up and climb rounds down, each to the
    // cautious side. With 0.1 m cells (0.05 m high), a height of 1.82 m is 36.4 and becomes 37, a
    // climb of 0.32 m is 6.4 and becomes 6, and a radius of 0.32 m is 3.2 and becomes 4.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f * cfg.cs;  // world units
    // Both areas count cells, so they shrink with the square of the cell size: 64 cells are 0.64
    // square metres at 0.1 m and 0.16 at 0.05 m.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // Fills the bounds that the grid size is computed from; it has logged its reason, hence the
    // plain empty return.
    if (!withinGrid(g, cfg.cs, cfg.bmin, cfg.bmax)) return {};
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return failed("heightfield");
    // Zero means not walkable. Triangles steeper than the slope limit keep it, but are still
    // rasterized and so stay in the way as obstacles.
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(),
                            nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt,
                              *solid, cfg.walkableClimb))
        return failed("rasterizing");
    // This filter can make a span walkable when it lies within the climb above a walkable one. The
    // two after it take walkability away, so they run later and judge those spans too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return failed("compact heightfield");
    // The compact field holds its own copy of the spans, so the large voxel grid can go before the
    // next stages allocate.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so a path for the
    // agent's centre leaves room for its body. The regions must be built from this shrunken area,
    // and they need the distance field first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return failed("erosion");
    if (!rcBuildDistanceField(&ctx, *chf)) return failed("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("regions");
    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return failed("contours");
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return failed("polygons");
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact field, which therefore has to live this long.
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh))
        return failed("detail mesh");
    if (pmesh->npolys == 0) return failed("polygons (no walkable surface)");

    // Query filters match on flags, and a polygon without a flag is never found. Area 0 pairs with
    // bit 0, the bit an areaMask must contain.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }
    // These pointers borrow from pmesh and dmesh, which stay alive until Detour has copied them
    // into its own block.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // World units here, not the rounded cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    BakedMesh out;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return failed("Detour tile data");
    return out;
}

// The fixed numbers inside bake() are not hashed; kBakeVersion stands for them.
uint64_t bakeHash(const BakeGeometry& g, const BakeSettings& s) {
    // FNV-1a over the raw bytes: the same scene gives the same floats.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&kBakeVersion, sizeof kBakeVersion);
    // A setting that affects the bake has to be listed here, or changing it would still find the
    // old cache file.
    float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope, s.cellSize};
    mix(settings, sizeof settings);
    mix(g.vertices.data(), g.vertices.size() * sizeof(float));
    mix(g.triangles.data(), g.triangles.size() * sizeof(int));
    return h;
}

}  // namespace engine::navigation

/*
 * Owns a Detour mesh with its query object and answers nearest-point and path queries on them.
 * Loading replaces what was there, and until it succeeds queries return false. A path query places
 * both ends on the mesh, finds the chain of polygons between them, then pulls that chain straight
 * into corners.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine_interface/log.h"

namespace engine::navigation {
namespace {
constexpr int kMaxPolys = 256;
constexpr int kMaxNodes = 2048;
// polys_ is handed to Detour as dtPolyRef, so both must have the same size.
static_assert(sizeof(PolyRef) == sizeof(dtPolyRef));
}  // namespace

NavMesh::NavMesh() : polys_(kMaxPolys), straight_(kMaxPolys * 3) {}

NavMesh::~NavMesh() {
    clear();
}

void NavMesh::clear() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

bool NavMesh::load(BakedMesh baked) {
    clear();
    if (!baked.data) return false;
    dtNavMesh* mesh = dtAllocNavMesh();
    int size = baked.size;
    unsigned char* data = baked.release();
    // With DT_TILE_FREE_DATA the mesh frees the data once init succeeds; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        log::error("NAVIGATION", "Detour refused the nav mesh data");
        return false;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusFailed(query->init(mesh, kMaxNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        log::error("NAVIGATION", "could not make a nav mesh query");
        return false;
    }
    mesh_ = mesh;
    query_ = query;
    return true;
}

bool NavMesh::nearest(Vec3 p, Vec3 reach, Vec3& onMesh, PolyRef* poly) const {
    if (!query_) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    // Detour reports success even when nothing is in reach, leaving ref at 0, hence the second
    // test.
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &reach.x, &filter, &ref, out)) || !ref)
        return false;
    onMesh = {out[0], out[1], out[2]};
    if (poly) *poly = ref;
    return true;
}

bool NavMesh::findPath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    dtQueryFilter filter;
    // Polygon flags are 16 bits wide. Baked polygons carry bit 0, so a mask of 1 admits them and a
    // mask of 2 finds no start.
    filter.setIncludeFlags((unsigned short)(areaMask & 0xffff));
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(
            query_->findNearestPoly(&from.x, &kPlaceReach.x, &filter, &startRef, start)) ||
        !startRef)
        return false;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, &kPlaceReach.x, &filter, &endRef, end)) ||
        !endRef)
        return false;
    // Scratch shared by calls on this object, so two threads must not search the same NavMesh at
    // once.
    dtPolyRef* polys = polys_.data();
    int npolys = 0;
    if (dtStatusFailed(
            query_->findPath(startRef, endRef, start, end, &filter, polys, &npolys, kMaxPolys)) ||
        npolys == 0)
        return false;
    // A partial path: go to the point of its last polygon nearest to the goal.
    if (polys[npolys - 1] != endRef)
        query_->closestPointOnPoly(polys[npolys - 1], end, end, nullptr);
    float* straight = straight_.data();
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys, npolys, straight, nullptr,
                                                nullptr, &n, kMaxPolys)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    return n > 0;
}

}  // namespace engine::navigation

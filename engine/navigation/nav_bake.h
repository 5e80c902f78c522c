#pragma once
// Baking a nav mesh with Recast: triangles of the static geometry in, Detour tile data out.
// Knows nothing of scenes or components.
#include <cstdint>
#include <vector>

#include "engine_interface/math.h"

namespace engine::navigation {

/// The agent the mesh is made for, and the cell size it is sampled at.
struct BakeSettings {
    float agentRadius = 0.3f;  ///< [Limit: > 0] [Units: m]
    float agentHeight = 1.8f;  ///< [Limit: > 0] [Units: m]
    float agentClimb = 0.3f;   ///< Highest step walked up. [Units: m]
    float maxSlope = 45.0f;    ///< [Units: degrees]
    float cellSize = 0.1f;     ///< Horizontal sampling. [Units: m]
};

/// An indexed triangle soup in world units.
struct BakeGeometry {
    std::vector<float> vertices;  ///< x, y, z per vertex
    std::vector<int> triangles;   ///< three vertex indices per triangle
    void addBox(const Mat4& boxToWorld, Vec3 halfExtents);
};

/// Detour tile data as dtNavMesh::init takes it (allocated with dtAlloc), or empty on failure.
struct BakedMesh {
    unsigned char* data = nullptr;
    int size = 0;
    BakedMesh() = default;
    BakedMesh(const BakedMesh&) = delete;
    BakedMesh& operator=(const BakedMesh&) = delete;
    BakedMesh(BakedMesh&& o) noexcept : data(o.data), size(o.size) { o.data = nullptr, o.size = 0; }
    BakedMesh& operator=(BakedMesh&& o) noexcept;
    ~BakedMesh();
    unsigned char* release();  ///< The caller frees it with dtFree (or hands it to Detour).
};

/// The widest geometry one bake takes, in cells a side: 204.8 m at the usual 0.1 m cells. One
/// tile's grid, whose memory grows with its square (some 50 MB at this size); geometry wider
/// than that, or taller than Recast's span heights, or with a vertex that is not a finite
/// number, is refused.
constexpr int kMaxBakeCells = 2048;

/// Bakes one tile covering all of `geometry`; logs and returns an empty mesh on failure (refused
/// geometry among them).
BakedMesh bake(const BakeGeometry& geometry, const BakeSettings& settings);

/// A hash of everything a bake depends on, for the cache.
uint64_t bakeHash(const BakeGeometry& geometry, const BakeSettings& settings);

}  // namespace engine::navigation

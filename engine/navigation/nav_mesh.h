#pragma once
// A loaded nav mesh and its queries (Detour). Built from baked tile data; queries write into
// caller-owned buffers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/nav_bake.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::navigation {

using PolyRef = unsigned int;  ///< Detour's dtPolyRef (32-bit build)

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Takes over baked tile data; false (logged) when Detour refuses it.
    bool load(BakedMesh mesh);
    bool loaded() const { return mesh_ != nullptr; }
    void clear();

    /// The closest point on the mesh within `reach` (m, each axis) of `p`; false when none.
    bool nearest(Vec3 p, Vec3 reach, Vec3& onMesh, PolyRef* poly = nullptr) const;
    /// Corners of the path from `from` to `to` over areas in `areaMask`, the start first.
    /// False, with no corners, when there is no path; a path that cannot reach the goal ends
    /// at the point nearest to it.
    bool findPath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners) const;

    dtNavMesh* detour() const { return mesh_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    mutable std::vector<PolyRef> polys_;  // scratch, sized once
    mutable std::vector<float> straight_;
};

/// How far from the mesh a point may be and still be placed on it (m, each axis).
inline constexpr Vec3 kPlaceReach{2.0f, 4.0f, 2.0f};

}  // namespace engine::navigation

#pragma once
// The built-in meshes as vertex and index lists, made once and uploaded by the renderer.
#include <cstdint>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/render.h"

namespace engine::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  ///< Unit length, pointing out of the surface.
    Vec2 uv;      ///< v = 0 at the bottom of the picture.
};

/// Triangles wound counter-clockwise (right-handed) when seen from the side the normal points to.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

/// How finely round shapes are cut: segments around the y axis, rings from pole to pole.
struct MeshDetail {
    int segments, rings;
};
inline constexpr MeshDetail kFineMesh{24, 16};
/// For shapes seen at middle size: its corners stand at most 1.9 % of the radius inside the
/// round surface (under half a pixel below a 26-pixel radius).
inline constexpr MeshDetail kMiddleMesh{16, 8};
/// For shapes seen small: its corners stand at most 3.4 % of the radius inside the round
/// surface (under half a pixel below a 14-pixel radius).
inline constexpr MeshDetail kCoarseMesh{12, 8};

MeshData makeMesh(MeshShape shape, MeshDetail detail = kFineMesh);

}  // namespace engine::render

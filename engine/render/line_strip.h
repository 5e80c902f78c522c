#pragma once
// A line renderer's points turned into a camera-facing triangle strip.
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render {

/// Appends two vertices per point (a triangle strip) of a band `width` wide that faces
/// `eye`; u runs 0..1 along the line's length, v 0..1 across it. Fewer than two points
/// append nothing.
void appendLineStrip(std::span<const Vec3> points, float width, Vec3 eye,
                     std::vector<MeshVertex>& out);

}  // namespace engine::render

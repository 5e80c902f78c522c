/*
 * Walks the points twice, first for the total length and then to emit a pair of vertices per
 * point, offset to either side at right angles to both the line and the direction to the eye.
 */
#include "engine/render/line_strip.h"

namespace engine::render {

namespace {

Vec3 safeNormalize(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

}  // namespace

void appendLineStrip(std::span<const Vec3> points, float width, Vec3 eye,
                     std::vector<MeshVertex>& out) {
    const size_t n = points.size();
    if (n < 2) return;
    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += glm::length(points[i] - points[i - 1]);
    float along = 0;
    Vec3 side{1, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        // Inner points use the direction between their two neighbours, which smooths corners; the
        // end points use their single segment.
        const Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 toEye = eye - points[i];
        // Seen end-on the band has no facing side: keep the previous point's.
        side = safeNormalize(glm::cross(tangent, toEye), side) * (width * 0.5f);
        // Segments of length 1 and 3 give u = 0, 0.25 and 1. If all points coincide, u stays 0.
        const float u = total > 0 ? along / total : 0;
        const Vec3 normal = safeNormalize(toEye, kUp);
        out.push_back({points[i] - side, normal, {u, 0}});
        out.push_back({points[i] + side, normal, {u, 1}});
        side = glm::normalize(side);
    }
}

}  // namespace engine::render

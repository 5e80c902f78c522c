/*
 * Builds the mesh of each shape in kShapes and measures it: extents, unit normals, surface area
 * and the winding of its triangles. The expected values are those of the ideal shape, so no vertex
 * count is fixed and curved shapes only have to come close. A second test ties the quad's texture
 * coordinates and normal to its positions.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/mesh.h"

using namespace engine;
using engine::render::makeMesh;

namespace {

struct ShapeCase {
    MeshShape shape;
    Vec3 min, max;
    float area;  // of the ideal surface; tessellation loses a little
    bool closed;
};

constexpr float kPi = std::numbers::pi_v<float>;

// Areas follow from radius 0.5: the sphere has 4 * pi * 0.25 = pi, the capsule adds a side of
// height 1 (pi) to that, and the cylinder has a side of height 2 (2 * pi) plus two caps of pi / 4
// each.
const ShapeCase kShapes[] = {
    {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 6, true},
    {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi, true},
    {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2 * kPi, true},
    {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2 * kPi + kPi / 2, true},
    {MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}, 100, false},
    {MeshShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1, false},
};

}  // namespace

TEST(Mesh, ShapesHaveTheirSizeAreaAndOutwardFaces) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(enumName(c.shape));
        const render::MeshData m = makeMesh(c.shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);

        Vec3 lo{1e9f}, hi{-1e9f};
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            // A closed shape surrounds the origin, so an outward normal points away from it; on
            // the flat shapes the product is 0.
            if (c.closed) {
                EXPECT_GT(glm::dot(v.normal, v.position), 0);
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f);
        }

        float area = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                       &d = m.vertices[m.indices[i + 2]];
            // The cross product is twice the triangle's area long and its direction depends on the
            // winding, so it serves both checks.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            area += glm::length(face) / 2;
            // Counter-clockwise seen from outside: the face agrees with its vertex normals.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0);
        }
        EXPECT_NEAR(area, c.area, c.area * 0.03f);
    }
}

TEST(Mesh, QuadShowsThePictureUprightToACameraLookingAlongZ) {
    const render::MeshData m = makeMesh(MeshShape::Quad);
    for (const auto& v : m.vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);  // u grows to the right (+x)
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);  // v grows upwards
    }
}

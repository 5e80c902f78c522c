/*
 * Builds the built-in shapes as vertex and index lists in memory. makeMesh picks a recipe per
 * shape: flat faces for box, plane and quad, rings swept round the y axis for the others, with
 * caps to close the cylinder. The recipes append to one MeshData, and because addTriangle settles
 * the winding from the normals, they may name the corners of a face in either direction.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle wound so that it faces the way its vertices' normals point.
void addTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    const MeshVertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    // The cross product is twice the triangle's area long, so its squared length serves as a size
    // test without a square root.
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-12f) return;  // collapsed at a pole
    // Summing the normals gives the outward side even where the three differ, as on a sphere. On
    // the box's -x face the edges along y and z give a cross product along +x, so b and c change
    // places.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void addQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // The corners must follow one another round the outline: both triangles share the diagonal
    // a-c.
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

uint16_t addVertex(MeshData& m, Vec3 position, Vec3 normal, Vec2 uv) {
    m.vertices.push_back({position, normal, uv});
    // Indices are 16 bits wide, which limits a mesh to 65536 vertices; the fine sphere needs 17
    // rings of 25, or 425.
    return uint16_t(m.vertices.size() - 1);
}

// A flat rectangle: centre, two half-edge vectors, normal along their cross product side.
void addFace(MeshData& m, Vec3 centre, Vec3 halfU, Vec3 halfV, Vec3 normal) {
    const uint16_t a = addVertex(m, centre - halfU - halfV, normal, {0, 0});
    const uint16_t b = addVertex(m, centre + halfU - halfV, normal, {1, 0});
    const uint16_t c = addVertex(m, centre + halfU + halfV, normal, {1, 1});
    const uint16_t d = addVertex(m, centre - halfU + halfV, normal, {0, 1});
    addQuad(m, a, b, c, d);
}

// Rings of (radius, y, normal y) joined around the y axis; the first ring is the top.
struct Ring {
    float radius, y, normalY, normalRadial, v;
};

void addLathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const uint16_t first = uint16_t(m.vertices.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            // The column at s == segments repeats the first one's position with u = 1 instead of
            // 0; sharing one vertex would squeeze the whole picture backwards into the last
            // segment.
            const float angle = 2 * kPi * float(s) / segments;
            const Vec3 around{std::cos(angle), 0, std::sin(angle)};
            const Vec3 normal = glm::normalize(around * r.normalRadial + Vec3{0, r.normalY, 0});
            addVertex(m, around * r.radius + Vec3{0, r.y, 0}, normal, {float(s) / segments, r.v});
        }
    const int stride = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a ring has 25 vertices, so band 1, segment 2 joins 27 and 28 to 52
            // and 53 (plus `first`).
            const uint16_t a = uint16_t(first + i * stride + s);
            const uint16_t b = uint16_t(a + stride);
            addQuad(m, a, uint16_t(a + 1), uint16_t(b + 1), b);
        }
}

void addCap(MeshData& m, float y, float radius, float normalY, int segments) {
    // Caps own their vertices, as the wall's rim normals point sideways and these point along y.
    // The uv circle is the largest that fits the picture.
    const uint16_t centre = addVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2 * kPi * float(s) / segments;
        addVertex(m, {radius * std::cos(angle), y, radius * std::sin(angle)}, {0, normalY, 0},
                  {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < segments; ++s)
        addTriangle(m, centre, uint16_t(centre + 1 + s), uint16_t(centre + 2 + s));
}

// Half a sphere of `rings` bands from polar angle `from` to `to`, its centre at `centreY`.
void appendSphereRings(std::vector<Ring>& out, float radius, float centreY, float from, float to,
                       int rings, float vFrom, float vTo) {
    // Both ends are included, so n bands give n + 1 rings.
    for (int i = 0; i <= rings; ++i) {
        const float t = float(i) / rings;
        const float polar = from + (to - from) * t;
        out.push_back({radius * std::sin(polar), centreY + radius * std::cos(polar),
                       std::cos(polar), std::sin(polar), vFrom + (vTo - vFrom) * t});
    }
}

}  // namespace

MeshData makeMesh(MeshShape shape, MeshDetail detail) {
    MeshData m;
    switch (shape) {
        case MeshShape::Box: {
            const float h = 0.5f;
            for (int axis = 0; axis < 3; ++axis)
                for (float sign : {1.0f, -1.0f}) {
                    Vec3 n{0}, u{0}, v{0};
                    n[axis] = sign;
                    u[(axis + 1) % 3] = h;
                    v[(axis + 2) % 3] = h;
                    addFace(m, n * h, u, v, n);
                }
            break;
        }
        case MeshShape::Sphere: {
            std::vector<Ring> rings;
            appendSphereRings(rings, 0.5f, 0, 0, kPi, detail.rings, 1, 0);
            addLathe(m, rings, detail.segments);
            break;
        }
        case MeshShape::Capsule: {
            std::vector<Ring> rings;
            // The two half spheres end in equators at y = 0.5 and y = -0.5; the lathe joins these
            // neighbouring rings like the rest, which makes the straight wall and gives it v from
            // 0.75 to 0.25.
            appendSphereRings(rings, 0.5f, 0.5f, 0, kPi / 2, detail.rings / 2, 1, 0.75f);
            appendSphereRings(rings, 0.5f, -0.5f, kPi / 2, kPi, detail.rings / 2, 0.25f, 0);
            addLathe(m, rings, detail.segments);
            break;
        }
        case MeshShape::Cylinder:
            // Two rings with purely radial normals make the wall, shaded round but with a sharp
            // edge at the caps.
            addLathe(m, {{0.5f, 1, 0, 1, 1}, {0.5f, -1, 0, 1, 0}}, detail.segments);
            addCap(m, 1, 0.5f, 1, detail.segments);
            addCap(m, -1, 0.5f, -1, detail.segments);
            break;
        case MeshShape::Plane:
            // Half-edges of 5 make a 10 x 10 square that faces up.
            addFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            break;
        case MeshShape::Quad:
            // Faces a camera that looks along +z, the picture upright with u along +x.
            addFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            break;
    }
    return m;
}

}  // namespace engine::render

#pragma once
// Exact overlap and push-out between the round shapes and anything else, without Bullet's
// general convex solvers (GJK and EPA): what the trigger volumes and the player's capsule need,
// at a small part of the cost. A box against a box is left to Bullet.
#include "engine/physics/physics_world.h"

namespace engine::physics {

/// A shape placed in the world. Capsules and spheres are a segment with a radius (a sphere's
/// segment has no length); boxes are oriented boxes.
struct PlacedShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< Box
    float radius = 0.5f;                 ///< Sphere, capsule
    float halfSegment = 0;               ///< Capsule: half the distance between its end centres
};

PlacedShape place(const ShapeDesc& shape, Vec3 center, Quat rotation);

/// False when the pair is two boxes, which this does not handle.
bool canMeasure(const PlacedShape& a, const PlacedShape& b);

/// Whether two shapes overlap (touching is not overlapping). Not for two boxes.
bool overlap(const PlacedShape& a, const PlacedShape& b);

/// How far round shape `a` sinks into `b` (0 when apart) and the way out for `a` (unit).
/// `a` must be a sphere or a capsule.
float penetration(const PlacedShape& a, const PlacedShape& b, Vec3& wayOut);

}  // namespace engine::physics

#pragma once
// Picking an object in the 3D view: the ray from the camera that renders through a point of
// the screen, and the first solid collider along it.
#include "engine/core/world.h"
#include "engine_interface/math.h"

namespace engine {

class Camera;

struct Ray {
    Vec3 origin;     ///< On the near plane, world space.
    Vec3 direction;  ///< Unit length, world space.
};

/// The ray through `point` (pixels from the top left of a `width` x `height` screen).
Ray screenRay(const Camera& camera, Vec2 point, int width, int height);

/// The object whose solid collider the ray through `point` of the screen meets first, within
/// the camera's far plane; nullptr when no camera renders or the ray meets nothing.
Object* pickAt(World& world, Vec2 point);

}  // namespace engine

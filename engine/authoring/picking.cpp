/*
 * Turns a screen point into a world-space ray by undoing the camera's projection and view, then
 * gives that ray to the physics raycast to find the object under the point. Nothing is kept
 * between calls, so each pick uses the camera and screen size of that moment.
 */
#include "engine/authoring/picking.h"

#include "engine/physics/physics_module.h"
#include "engine/render/live_components.h"
#include "engine_interface/physics.h"
#include "engine_interface/render.h"
#include "engine_interface/screen.h"

namespace engine {

Ray screenRay(const Camera& camera, Vec2 point, int width, int height) {
    // A size of 0 counts as 1, so neither w / h nor the divisions below divide by zero.
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    const Mat4 toWorld = glm::inverse(camera.projectionMatrix(w / h) * camera.viewMatrix());
    // Normalised device coordinates: y up, the near plane at -1 and the far one at +1.
    const Vec2 ndc{2 * point.x / w - 1, 1 - 2 * point.y / h};
    // On an 800 x 600 screen the point (600, 150) has become (0.5, 0.5) here.
    const Vec4 nearPoint = toWorld * Vec4(ndc, -1, 1), farPoint = toWorld * Vec4(ndc, 1, 1);
    // Dividing by w undoes the perspective; without it the two points would not lie on the ray.
    const Vec3 from = Vec3(nearPoint) / nearPoint.w, to = Vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

Object* pickAt(World& world, Vec2 point) {
    const Camera* camera = render::currentCamera(world);
    PhysicsModule* physics = world.module<PhysicsModule>();
    if (!camera || !physics) return nullptr;
    const Ray ray = screenRay(*camera, point, screen::width(), screen::height());
    RaycastHit hit;
    if (!physics->raycast(ray.origin, ray.direction, camera->farClipPlane, hit, physics::kAllLayers,
                          false))
        return nullptr;
    return &hit.collider->object();
}

}  // namespace engine

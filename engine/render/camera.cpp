/*
 * Finds a world's cameras through its list of live components and builds the view and projection
 * matrices. A camera is findable only between onEnable() and onDisable(), and both lookups give
 * nullptr when there is no world.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/live_components.h"
#include "engine_interface/object.h"

namespace engine {

Camera* Camera::current() {
    const World* world = World::currentOrNull();
    return world ? render::currentCamera(*world) : nullptr;
}

Camera* Camera::main() {
    const World* world = World::currentOrNull();
    const auto* live = world ? world->module<render::LiveComponents>() : nullptr;
    if (!live) return nullptr;
    // Several cameras may carry the tag; the one enabled earliest wins, whatever its depth.
    for (Camera* c : live->cameras)
        if (c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation enter, so the object's scale does not distort the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Scenes look along +z; GL's view space looks along -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // The field of view is vertical and in degrees; `aspect` is width divided by height.
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::onEnable() {
    render::liveComponentsOf(*this).cameras.push_back(this);
}
void Camera::onDisable() {
    render::leave(render::liveComponentsOf(*this).cameras, this);
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field<&Camera::fieldOfView>("fieldOfView")
        .field<&Camera::nearClipPlane>("nearClipPlane")
        .field<&Camera::farClipPlane>("farClipPlane")
        .field<&Camera::depth>("depth")
        .field<&Camera::backgroundColor>("backgroundColor");
}

}  // namespace engine

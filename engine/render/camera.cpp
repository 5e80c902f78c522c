#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/live_components.h"
#include "engine_interface/object.h"

namespace engine {

using render::liveComponents;

Camera* Camera::current() {
    Camera* best = nullptr;
    for (Camera* c : liveComponents().cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

Camera* Camera::main() {
    for (Camera* c : liveComponents().cameras)
        if (c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Scenes look along +z; GL's view space looks along -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::onEnable() {
    liveComponents().cameras.push_back(this);
}
void Camera::onDisable() {
    render::leave(liveComponents().cameras, this);
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field<&Camera::fieldOfView>("fieldOfView")
        .field<&Camera::nearClipPlane>("nearClipPlane")
        .field<&Camera::farClipPlane>("farClipPlane")
        .field<&Camera::depth>("depth")
        .field<&Camera::backgroundColor>("backgroundColor");
}

}  // namespace engine

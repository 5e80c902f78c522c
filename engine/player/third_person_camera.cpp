#include <algorithm>
#include <cmath>

#include "engine_interface/input.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"

namespace engine {
namespace {
// The camera keeps this far in front of a wall behind it.
constexpr float kWallGap = 0.1f;
}  // namespace

void ThirdPersonCamera::reflect(Reflect<ThirdPersonCamera>& r) {
    r.field<&ThirdPersonCamera::target>("target")
        .field<&ThirdPersonCamera::distance>("distance")
        .field<&ThirdPersonCamera::pivotHeight>("pivotHeight")
        .field<&ThirdPersonCamera::yaw>("yaw")
        .field<&ThirdPersonCamera::pitch>("pitch")
        .field<&ThirdPersonCamera::minPitch>("minPitch")
        .field<&ThirdPersonCamera::maxPitch>("maxPitch");
}

void ThirdPersonCamera::lateUpdate() {
    Object* t = target.get();
    if (!t) return;
    Vec2 look = input::playerInput().look;
    yaw = std::fmod(yaw + look.x, 360.0f);
    pitch = std::clamp(pitch - look.y, minPitch, maxPitch);
    Quat q = quatFromEuler({pitch, yaw, 0});
    Vec3 pivot = t->transform().position() + Vec3(0, pivotHeight, 0);
    Vec3 back = q * -kForward;
    // A wall between the target and the camera pulls the camera in. The ray starts just
    // outside the target's own collider.
    float start = 0;
    if (auto* own = t->getComponent<Collider>()) start = std::min(own->radius + 0.05f, distance);
    float d = distance;
    RaycastHit hit;
    if (physics::raycast(pivot + back * start, back, distance - start, hit))
        d = std::max(start + hit.distance - kWallGap, 0.0f);
    transform().setPosition(pivot + back * d);
    transform().setRotation(q);
}

}  // namespace engine

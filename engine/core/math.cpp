/*
 * Converts between quaternions and Euler angles in degrees, using the order yaw (Y), pitch (X),
 * roll (Z) both ways, so that one function undoes the other up to equivalent angles.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine_interface/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
// Maps an angle into 0 up to 359.9995: -90 becomes 270, while -0.0001 becomes 359.9999 and then 0.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;  // keep 360 - epsilon from showing up for a zero angle
    return d;
}
}  // namespace

Quat quatFromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vec3 eulerFromQuat(Quat q) {
    float yaw, pitch, roll;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

}  // namespace engine

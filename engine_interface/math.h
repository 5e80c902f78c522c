#pragma once
// Vector, rotation and colour types shared by the engine and the game.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
Quat quatFromEuler(Vec3 degrees);
/// Euler angles in degrees, each in 0..360, of a rotation.
Vec3 eulerFromQuat(Quat q);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace engine

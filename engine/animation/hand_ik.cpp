#include "engine/animation/hand_ik.h"

#include <algorithm>
#include <cmath>

namespace engine::animation {

namespace {

constexpr float kTiny = 1e-6f;

// Any unit vector at right angles to `v`.
Vec3 perpendicular(Vec3 v) {
    Vec3 other = std::fabs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

float angleBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

}  // namespace

Quat turnBetween(Vec3 from, Vec3 to) {
    if (glm::length(from) < kTiny || glm::length(to) < kTiny) return Quat(1, 0, 0, 0);
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    if (d > 1 - kTiny) return Quat(1, 0, 0, 0);
    if (d < -1 + kTiny) return glm::angleAxis(3.14159265f, perpendicular(from));
    const Vec3 c = glm::cross(from, to);
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

ArmTurns reachTwoBone(Vec3 shoulder, Vec3 elbow, Vec3 hand, Vec3 target, Vec3 bendTowards) {
    ArmTurns turns;
    const Vec3 upper = elbow - shoulder, lower = hand - elbow;
    const float a = glm::length(upper), b = glm::length(lower);
    if (a < kTiny || b < kTiny) {
        turns.shoulder = reachOneBone(shoulder, hand, target);
        return turns;
    }
    // Bend the elbow until shoulder-to-hand is as long as shoulder-to-target (law of cosines).
    const float margin = 1e-4f * (a + b);
    const float d =
        std::clamp(glm::length(target - shoulder), std::fabs(a - b) + margin, a + b - margin);
    const float now = angleBetween(-upper, lower);
    const float wanted = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
    // Turning the forearm about lower x upper closes the elbow; a straight arm uses the hint.
    Vec3 axis = glm::cross(lower, -upper);
    if (glm::length(axis) < kTiny * a * b) axis = glm::cross(lower, bendTowards);
    if (glm::length(axis) < kTiny * b) axis = perpendicular(lower);
    turns.elbow = glm::angleAxis(now - wanted, glm::normalize(axis));
    // Then swing the whole arm so the moved hand lies on the line to the target.
    const Vec3 bentHand = elbow + turns.elbow * lower;
    turns.shoulder = turnBetween(bentHand - shoulder, target - shoulder);
    return turns;
}

}  // namespace engine::animation

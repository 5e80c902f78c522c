#pragma once
// Reaching for a goal with an arm, in world space: the turns that bring the hand to a target.
#include "engine_interface/math.h"

namespace engine::animation {

/// The shortest turn that points `from` along `to`.
Quat turnBetween(Vec3 from, Vec3 to);

struct ArmTurns {
    Quat elbow{1, 0, 0, 0};     ///< World turn of the forearm about the elbow, applied first.
    Quat shoulder{1, 0, 0, 0};  ///< World turn of the whole arm about the shoulder, then.
};

/// Brings the hand of a two-bone arm to `target`, or as near as its reach allows, keeping both
/// bone lengths. A straight arm bends its hand towards `bendTowards` (a direction).
ArmTurns reachTwoBone(Vec3 shoulder, Vec3 elbow, Vec3 hand, Vec3 target, Vec3 bendTowards);

/// The turn about the shoulder that points a one-bone arm's hand at `target`.
inline Quat reachOneBone(Vec3 shoulder, Vec3 hand, Vec3 target) {
    return turnBetween(hand - shoulder, target - shoulder);
}

}  // namespace engine::animation

#pragma once
// Procedural poses of the shape-built characters: for each limb a turn from its rest rotation
// and a shift from its rest position, and how much of the limb the pose claims. The legs hang
// from the body, as on every character of the game, so a pose that bends the body turns the
// legs back against it.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine_interface/math.h"

namespace engine::animation {

enum class Limb : uint8_t {
    Body,
    Head,
    LeftArm,
    LeftForearm,
    LeftHand,
    RightArm,
    RightForearm,
    RightHand,
    LeftLeg,
    LeftShin,
    RightLeg,
    RightShin,
};
inline constexpr int kLimbCount = 12;
const char* limbName(Limb limb);  ///< The object name the limb is found by.

struct LimbPose {
    Quat rotation{1, 0, 0, 0};  ///< Local, after the rest rotation.
    Vec3 offset{0, 0, 0};       ///< Local units, added to the rest position.
    float coverage = 0;         ///< 0: the pose leaves the limb to the layers below; 1: it sets it.
};
using Pose = std::array<LimbPose, kLimbCount>;

enum class PoseKind : uint8_t {
    None,
    Idle,
    Walk,
    Sit,
    Carry,
    SitDown,
    Seated,
    StandUp,
    PickUp,
    HandOver,
    Knock,
    LookAround,
    Point,
};
/// "idle", "walk", "sit", "carry", "sitDown", "seated", "standUp", "pickUp", "handOver",
/// "knock", "lookAround", "point"; empty is None. False for any other name.
bool poseByName(std::string_view name, PoseKind& kind);
/// Clips that play once and hold their last frame; the others loop.
bool playsOnce(PoseKind kind);

/// The pose `played` plays after its state was entered (1.5: halfway through the second): a
/// loop at the fraction of its cycle, a clip played once at its end from 1 on.
void evaluatePose(PoseKind kind, float played, Pose& out);
/// `from` fading into `to`; `t` 0..1.
void crossfade(const Pose& from, const Pose& to, float t, Pose& out);
/// Lays `above` over `below` by `weight` 0..1, limb by limb as far as `above` covers them.
void layerOver(Pose& below, const Pose& above, float weight);

}  // namespace engine::animation

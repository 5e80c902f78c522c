#include "engine/animation/poses.h"

#include <algorithm>
#include <cmath>

namespace engine::animation {

namespace {

constexpr float kTau = 6.28318530718f;

// A swing about the limb's own x axis (the character's right). Limbs hang down, so negative
// degrees swing them forward (+z) and positive ones backward.
Quat swing(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
}

void set(Pose& p, Limb limb, float degrees, Vec3 offset = {0, 0, 0}) {
    p[size_t(limb)] = {swing(degrees), offset, 1};
}

// Every limb at rest, claimed: the start of a whole-body pose.
void wholeBody(Pose& p) {
    for (auto& limb : p)
        limb = {Quat(1, 0, 0, 0), Vec3(0), 1};
}

void idle(float c, Pose& p) {
    wholeBody(p);
    const float breath = std::sin(kTau * c);
    set(p, Limb::Body, 0, {0, 0.01f * breath, 0});
    set(p, Limb::LeftArm, 2 * breath);
    set(p, Limb::RightArm, 2 * breath);
}

void walk(float c, Pose& p) {
    wholeBody(p);
    const float s = std::sin(kTau * c);
    set(p, Limb::Body, 0, {0, 0.02f * std::cos(2 * kTau * c), 0});
    set(p, Limb::LeftLeg, -30 * s);
    set(p, Limb::RightLeg, 30 * s);
    set(p, Limb::LeftShin, 40 * std::max(0.0f, s));  // the knee bends on the forward swing
    set(p, Limb::RightShin, 40 * std::max(0.0f, -s));
    set(p, Limb::LeftArm, 25 * s);  // arms swing against the legs
    set(p, Limb::RightArm, -25 * s);
    set(p, Limb::LeftForearm, -15);
    set(p, Limb::RightForearm, -15);
}

void sit(Pose& p) {
    wholeBody(p);
    set(p, Limb::LeftLeg, -90);  // thighs level, shins down
    set(p, Limb::RightLeg, -90);
    set(p, Limb::LeftShin, 90);
    set(p, Limb::RightShin, 90);
    set(p, Limb::LeftArm, -20);  // hands on the lap
    set(p, Limb::RightArm, -20);
    set(p, Limb::LeftForearm, -40);
    set(p, Limb::RightForearm, -40);
}

// Arms only, held out in front: meant as an upper-body layer.
void carry(Pose& p) {
    p = Pose{};
    set(p, Limb::LeftArm, -70);
    set(p, Limb::RightArm, -70);
    set(p, Limb::LeftForearm, -20);
    set(p, Limb::RightForearm, -20);
    set(p, Limb::LeftHand, 0);
    set(p, Limb::RightHand, 0);
}

}  // namespace

const char* limbName(Limb limb) {
    static constexpr const char* names[kLimbCount] = {
        "Body",         "Head",      "LeftArm", "LeftForearm", "LeftHand", "RightArm",
        "RightForearm", "RightHand", "LeftLeg", "LeftShin",    "RightLeg", "RightShin"};
    return names[size_t(limb)];
}

bool poseByName(std::string_view name, PoseKind& kind) {
    struct Entry {
        std::string_view name;
        PoseKind kind;
    };
    static constexpr Entry table[] = {{"", PoseKind::None},
                                      {"idle", PoseKind::Idle},
                                      {"walk", PoseKind::Walk},
                                      {"sit", PoseKind::Sit},
                                      {"carry", PoseKind::Carry}};
    for (const auto& e : table)
        if (e.name == name) {
            kind = e.kind;
            return true;
        }
    kind = PoseKind::None;
    return false;
}

void evaluatePose(PoseKind kind, float cycle, Pose& out) {
    cycle -= std::floor(cycle);
    switch (kind) {
        case PoseKind::None:
            out = Pose{};
            break;
        case PoseKind::Idle:
            idle(cycle, out);
            break;
        case PoseKind::Walk:
            walk(cycle, out);
            break;
        case PoseKind::Sit:
            sit(out);
            break;
        case PoseKind::Carry:
            carry(out);
            break;
    }
}

void crossfade(const Pose& from, const Pose& to, float t, Pose& out) {
    for (int i = 0; i < kLimbCount; ++i) {
        const LimbPose& a = from[size_t(i)];
        const LimbPose& b = to[size_t(i)];
        LimbPose& o = out[size_t(i)];
        // A limb only one side claims keeps that side's turn and fades its claim in or out.
        if (a.coverage <= 0) {
            o = {b.rotation, b.offset, b.coverage * t};
        } else if (b.coverage <= 0) {
            o = {a.rotation, a.offset, a.coverage * (1 - t)};
        } else {
            o = {glm::slerp(a.rotation, b.rotation, t), glm::mix(a.offset, b.offset, t),
                 a.coverage + (b.coverage - a.coverage) * t};
        }
    }
}

void layerOver(Pose& below, const Pose& above, float weight) {
    for (int i = 0; i < kLimbCount; ++i) {
        const LimbPose& a = above[size_t(i)];
        LimbPose& b = below[size_t(i)];
        const float w = std::clamp(a.coverage * weight, 0.0f, 1.0f);
        if (w <= 0) continue;
        b.rotation = glm::slerp(b.rotation, a.rotation, w);
        b.offset = glm::mix(b.offset, a.offset, w);
        b.coverage = std::max(b.coverage, w);
    }
}

}  // namespace engine::animation

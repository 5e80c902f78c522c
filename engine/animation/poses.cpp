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

// A turn about the limb's own y axis: positive turns a head or body to its right (+x).
Quat turn(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}

void set(Pose& p, Limb limb, float degrees, Vec3 offset = {0, 0, 0}) {
    p[size_t(limb)] = {swing(degrees), offset, 1};
}

float ease(float t) {  // smooth start and end, 0..1 onto 0..1
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The share of the way from `from` to `to` that `t` has gone, eased; 0 before, 1 after.
float phase(float t, float from, float to) {
    return ease((t - from) / (to - from));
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

// [SECTION] story clips: whole-body moves a sequence of steps strings together

// Seated on a seat under the hips: they come down by the thigh's length, thighs level,
// shins down, hands on the lap. Where a place already sits low (a customer's chair), "sit" is
// the pose without the drop.
constexpr float kSeatDrop = 0.45f;  // m the hips come down

void seatedStill(Pose& p) {
    sit(p);
    set(p, Limb::Body, 0, {0, -kSeatDrop, -0.05f});
}

// From standing to seated as `t` goes 0..1: the hips sink back while the knees bend, and the
// body leans forward over the knees halfway, as one does to keep one's balance.
void sitting(float t, Pose& p) {
    Pose standing, seated;
    idle(0, standing);
    seatedStill(seated);
    crossfade(standing, seated, ease(t), p);
    const float lean = 25 * std::sin(3.14159265f * std::clamp(t, 0.0f, 1.0f));
    const LimbPose body = p[size_t(Limb::Body)];
    p[size_t(Limb::Body)] = {swing(lean) * body.rotation, body.offset, 1};
    for (Limb leg : {Limb::LeftLeg, Limb::RightLeg}) {  // the legs hang from the leaning body
        LimbPose& l = p[size_t(leg)];
        l.rotation = swing(-lean) * l.rotation;
    }
}

void seated(float c, Pose& p) {
    seatedStill(p);
    const float breath = std::sin(kTau * c);
    p[size_t(Limb::Body)].offset.y += 0.008f * breath;
}

// Bends down with both hands to the floor in front, then straightens with the hands held out
// as if carrying what was picked up.
void pickUp(float t, Pose& p) {
    wholeBody(p);
    const float down = phase(t, 0, 0.4f) * (1 - phase(t, 0.55f, 1));
    const float lift = phase(t, 0.55f, 1);
    const float lean = 75 * down;
    set(p, Limb::Body, lean, {0, -0.25f * down, 0});
    set(p, Limb::Head, -30 * down);
    // The legs hang from the bent body: turned back against it, thighs forward and knees bent
    // so that the feet stay on the floor under the lowered hips.
    for (Limb leg : {Limb::LeftLeg, Limb::RightLeg})
        set(p, leg, -lean - 45 * down);
    for (Limb shin : {Limb::LeftShin, Limb::RightShin})
        set(p, shin, 80 * down);
    // Likewise the arms, reaching a little forward of straight down.
    for (Limb arm : {Limb::LeftArm, Limb::RightArm})
        set(p, arm, -lean - 25 * down - 70 * lift);
    for (Limb forearm : {Limb::LeftForearm, Limb::RightForearm})
        set(p, forearm, -10 * down - 20 * lift);
}

// Holds both hands out, reaches further forward to hand over, and lets the arms down.
void handOver(float t, Pose& p) {
    wholeBody(p);
    const float out = phase(t, 0, 0.35f) * (1 - phase(t, 0.7f, 1));
    const float reach = phase(t, 0.35f, 0.55f) * (1 - phase(t, 0.7f, 1));
    const float lean = 8 * reach;
    set(p, Limb::Body, lean);
    for (Limb leg : {Limb::LeftLeg, Limb::RightLeg})
        set(p, leg, -lean);  // the feet stay where they stand
    for (Limb arm : {Limb::LeftArm, Limb::RightArm})
        set(p, arm, -65 * out - 20 * reach);
    for (Limb forearm : {Limb::LeftForearm, Limb::RightForearm})
        set(p, forearm, -25 * out + 20 * reach);
}

// The right fist raised in front, knocking twice a cycle.
void knock(float c, Pose& p) {
    idle(0, p);
    const float tap = std::max(0.0f, std::sin(2 * kTau * c));
    set(p, Limb::RightArm, -70);
    set(p, Limb::RightForearm, -75 + 35 * tap);
    set(p, Limb::Head, -5);
}

// Turns the head left and right, the body a little with it.
void lookAround(float c, Pose& p) {
    idle(c, p);
    const float s = std::sin(kTau * c);
    p[size_t(Limb::Head)] = {turn(55 * s), Vec3(0), 1};
    p[size_t(Limb::Body)].rotation = turn(12 * s);
}

// Raises the right arm straight ahead and keeps pointing.
void point(float t, Pose& p) {
    idle(0, p);
    const float up = phase(t, 0, 0.4f);
    set(p, Limb::RightArm, -85 * up);
    set(p, Limb::RightForearm, -5 * up);
    set(p, Limb::Head, -4 * up);
    p[size_t(Limb::Body)].rotation = turn(-10 * up);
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
    static constexpr Entry table[] = {
        {"", PoseKind::None},         {"idle", PoseKind::Idle},
        {"walk", PoseKind::Walk},     {"sit", PoseKind::Sit},
        {"carry", PoseKind::Carry},   {"sitDown", PoseKind::SitDown},
        {"seated", PoseKind::Seated}, {"standUp", PoseKind::StandUp},
        {"pickUp", PoseKind::PickUp}, {"handOver", PoseKind::HandOver},
        {"knock", PoseKind::Knock},   {"lookAround", PoseKind::LookAround},
        {"point", PoseKind::Point}};
    for (const auto& e : table)
        if (e.name == name) {
            kind = e.kind;
            return true;
        }
    kind = PoseKind::None;
    return false;
}

bool playsOnce(PoseKind kind) {
    switch (kind) {
        case PoseKind::SitDown:
        case PoseKind::StandUp:
        case PoseKind::PickUp:
        case PoseKind::HandOver:
        case PoseKind::Point:
            return true;
        default:
            return false;
    }
}

void evaluatePose(PoseKind kind, float played, Pose& out) {
    const float cycle =
        playsOnce(kind) ? std::clamp(played, 0.0f, 1.0f) : played - std::floor(played);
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
        case PoseKind::SitDown:
            sitting(cycle, out);
            break;
        case PoseKind::Seated:
            seated(cycle, out);
            break;
        case PoseKind::StandUp:
            sitting(1 - cycle, out);
            break;
        case PoseKind::PickUp:
            pickUp(cycle, out);
            break;
        case PoseKind::HandOver:
            handOver(cycle, out);
            break;
        case PoseKind::Knock:
            knock(cycle, out);
            break;
        case PoseKind::LookAround:
            lookAround(cycle, out);
            break;
        case PoseKind::Point:
            point(cycle, out);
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

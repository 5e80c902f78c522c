/*
 * Applies the turns returned by the two-bone and one-bone arm solvers to plain shoulder, elbow and
 * hand points, then measures where the points land. The tests look at resulting positions and bone
 * lengths, so a solver may find its rotations another way and still pass. The targets lie inside
 * the arm's reach, far beyond it, or straight below a straight arm.
 */
#include <gtest/gtest.h>

#include "engine/animation/hand_ik.h"

using namespace engine;
using animation::ArmTurns;

namespace {

struct Arm {
    Vec3 shoulder, elbow, hand;
};

// Where the elbow and hand end after the turns, applied as the animator applies them.
Arm turned(const Arm& a, const ArmTurns& t) {
    // The elbow turn is applied first, to the forearm of the unturned arm, and the shoulder turn
    // then carries the whole arm. Taking them in the other order would swing the forearm about an
    // elbow that has already moved.
    const Vec3 hand = a.elbow + t.elbow * (a.hand - a.elbow);
    return {a.shoulder, a.shoulder + t.shoulder * (a.elbow - a.shoulder),
            a.shoulder + t.shoulder * (hand - a.shoulder)};
}

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(glm::distance(a, b), 0, tolerance)
        << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

}  // namespace

TEST(HandIk, AReachableTargetIsReachedWithBothBonesKeptLong) {
    const Arm hanging{{0, 1.5f, 0}, {0, 1.2f, 0}, {0, 0.9f, 0}};
    const Arm bent{{0, 1.5f, 0}, {0, 1.2f, 0.05f}, {0.1f, 1.0f, 0.25f}};
    // From the shoulder these lie about 0.5, 0.44, 0.49 and 0.11 away, all within the roughly 0.6
    // that two 0.3 bones can span.
    const Vec3 targets[] = {
        {0, 1.2f, 0.4f}, {0.3f, 1.6f, 0.3f}, {-0.2f, 1.1f, -0.2f}, {0, 1.45f, 0.1f}};
    for (const Arm& arm : {hanging, bent})
        for (Vec3 target : targets) {
            SCOPED_TRACE(target.x + target.y * 10 + target.z * 100);
            Arm after = turned(
                arm, animation::reachTwoBone(arm.shoulder, arm.elbow, arm.hand, target, kForward));
            expectNear(after.hand, target, 1e-3f);
            EXPECT_NEAR(glm::distance(after.shoulder, after.elbow),
                        glm::distance(arm.shoulder, arm.elbow), 1e-4);
            EXPECT_NEAR(glm::distance(after.elbow, after.hand), glm::distance(arm.elbow, arm.hand),
                        1e-4);
        }
}

TEST(HandIk, AnOutOfReachTargetStretchesTheArmTowardsIt) {
    const Arm arm{{0, 1.5f, 0}, {0, 1.2f, 0.1f}, {0, 0.9f, 0.1f}};
    const Vec3 target{0, 1.5f, 3};
    Arm after =
        turned(arm, animation::reachTwoBone(arm.shoulder, arm.elbow, arm.hand, target, kForward));
    // The bones measure about 0.316 and 0.3, so with the target 3 away along z the hand should
    // stop near z = 0.616, at shoulder height.
    const float reach = glm::distance(arm.shoulder, arm.elbow) + glm::distance(arm.elbow, arm.hand);
    expectNear(after.hand, arm.shoulder + reach * glm::normalize(target - arm.shoulder), 2e-3f);
}

TEST(HandIk, AStraightArmBendsTowardsTheHint) {
    const Arm straight{{0, 1.5f, 0}, {0, 1.2f, 0}, {0, 0.9f, 0}};
    const Vec3 below{0, 1.0f, 0};  // nearer than the full reach: the elbow must bend some way
    // Both signs are tried because a straight arm has no bend of its own to continue: a solver
    // that ignored the hint would fail one of them.
    for (Vec3 hint : {kForward, -kForward}) {
        Arm after = turned(straight, animation::reachTwoBone(straight.shoulder, straight.elbow,
                                                             straight.hand, below, hint));
        expectNear(after.hand, below, 1e-3f);
        // The hand swings out towards the hint, so the elbow sits on the other side.
        EXPECT_LT(glm::dot(after.elbow - straight.shoulder, hint), 0);
    }
}

TEST(HandIk, OneBoneArmsPointAtTheTarget) {
    // Shoulder to hand and shoulder to target are both 0.6, so a pure rotation can land the hand
    // exactly on the target.
    const Vec3 shoulder{0, 1.5f, 0}, hand{0, 0.9f, 0}, target{0.6f, 1.5f, 0};
    Vec3 after = shoulder + animation::reachOneBone(shoulder, hand, target) * (hand - shoulder);
    expectNear(after, target, 1e-4f);
}

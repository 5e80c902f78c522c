// The story clips of the procedural body: the ones played once hold their last frame, the loops
// come round, and each moves the limbs it is about.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/poses.h"

namespace {

using namespace engine;
using namespace engine::animation;

// An unknown name fails the test but does not end it; the caller goes on with whatever k then
// holds.
PoseKind kind(std::string_view name) {
    PoseKind k = PoseKind::None;
    EXPECT_TRUE(poseByName(name, k)) << name;
    return k;
}

Pose at(std::string_view name, float played) {
    Pose p;
    evaluatePose(kind(name), played, p);
    return p;
}

// Degrees a limb is swung about its x axis (negative: forward for a hanging limb).
float swingOf(const Pose& p, Limb limb) {
    const Quat q = p[size_t(limb)].rotation;
    // A turn by angle a about x has x = sin(a/2) and w = cos(a/2), so atan2 gives half the angle:
    // x = -0.707, w = 0.707 reads as -90 degrees. The figure is exact only while the limb turns
    // about x alone.
    return glm::degrees(2 * std::atan2(q.x, q.w));
}
// Degrees a limb is turned about its y axis.
float turnOf(const Pose& p, Limb limb) {
    const Quat q = p[size_t(limb)].rotation;
    return glm::degrees(2 * std::atan2(q.y, q.w));
}

bool same(const Pose& a, const Pose& b) {
    for (int i = 0; i < kLimbCount; ++i) {
        // A quaternion and its negation are the same rotation, hence the absolute dot product. The
        // margin of 1e-5 lets two rotations differ by about half a degree.
        if (std::abs(glm::dot(a[size_t(i)].rotation, b[size_t(i)].rotation)) < 1 - 1e-5f)
            return false;
        if (glm::distance(a[size_t(i)].offset, b[size_t(i)].offset) > 1e-4f) return false;
        if (a[size_t(i)].coverage != b[size_t(i)].coverage) return false;
    }
    return true;
}

TEST(Poses, ClipsPlayedOnceHoldTheirEndAndLoopsComeRound) {
    for (const char* once : {"sitDown", "standUp", "pickUp", "handOver", "point"}) {
        EXPECT_TRUE(playsOnce(kind(once))) << once;
        // Played time counts clip lengths, so 1 is the end of the clip and 3.7 lies well past it.
        EXPECT_TRUE(same(at(once, 1), at(once, 3.7f))) << once << " holds its last frame";
        EXPECT_FALSE(same(at(once, 0.3f), at(once, 1))) << once << " moves";
    }
    for (const char* loop : {"idle", "walk", "seated", "knock", "lookAround"}) {
        EXPECT_FALSE(playsOnce(kind(loop))) << loop;
        // 0.3 and 2.3 are two whole rounds apart, the same point of the loop.
        EXPECT_TRUE(same(at(loop, 0.3f), at(loop, 2.3f))) << loop << " comes round";
    }
    PoseKind k;
    EXPECT_FALSE(poseByName("dance", k));
}

TEST(Poses, SittingDownEndsSeatedAndStandingUpEndsWhereSittingDownBegan) {
    // The first frame of idle is the shared standing pose: sitting down must start from it and
    // standing up return to it, so that the clips join without a jump.
    const Pose standing = at("idle", 0);
    EXPECT_TRUE(same(at("sitDown", 0), standing));
    EXPECT_TRUE(same(at("standUp", 1), standing));
    // The two clips must also meet at their seated ends, or standing up would begin with a jerk.
    EXPECT_TRUE(same(at("standUp", 0), at("sitDown", 1)));
    const Pose seated = at("sitDown", 1);
    EXPECT_NEAR(seated[size_t(Limb::Body)].offset.y, -0.45f, 1e-4f) << "hips down onto the seat";
    EXPECT_NEAR(swingOf(seated, Limb::LeftLeg), -90, 1e-2f) << "thighs level";
    EXPECT_NEAR(swingOf(seated, Limb::RightShin), 90, 1e-2f) << "shins down";
    EXPECT_TRUE(same(at("seated", 0), seated)) << "the seated loop starts where sitting ends";
    // Halfway the body leans forward over the knees, the legs turned back against it.
    const Pose half = at("sitDown", 0.5f);
    EXPECT_GT(swingOf(half, Limb::Body), 20);
    EXPECT_LT(swingOf(half, Limb::LeftLeg), -60);
}

TEST(Poses, EachStoryClipMovesTheLimbsItIsAbout) {
    // 0.45 is partway through the clip, near the low point; by its end the body is upright again
    // while the arms stay out.
    const Pose bent = at("pickUp", 0.45f);
    EXPECT_GT(swingOf(bent, Limb::Body), 50) << "bent down";
    EXPECT_LT(swingOf(bent, Limb::LeftArm), -20) << "hands to the floor in front";
    const Pose carrying = at("pickUp", 1);
    EXPECT_NEAR(swingOf(carrying, Limb::Body), 0, 1e-3f) << "straight again";
    EXPECT_NEAR(swingOf(carrying, Limb::RightArm), -70, 1e-2f) << "holding it out";

    // Unlike pickUp, this clip gives the arm back: by its end the swing is zero again.
    EXPECT_LT(swingOf(at("handOver", 0.6f), Limb::RightArm), -80) << "reaching to hand over";
    EXPECT_NEAR(swingOf(at("handOver", 1), Limb::RightArm), 0, 1e-3f) << "let down after";

    EXPECT_NEAR(swingOf(at("point", 1), Limb::RightArm), -85, 1e-2f);
    EXPECT_NEAR(swingOf(at("point", 1), Limb::LeftArm), 0, 1e-3f);

    // The head turns one way at a quarter of the loop and equally far the other way at three
    // quarters.
    EXPECT_NEAR(turnOf(at("lookAround", 0.25f), Limb::Head), 55, 1e-2f);
    EXPECT_NEAR(turnOf(at("lookAround", 0.75f), Limb::Head), -55, 1e-2f);

    const float raised = swingOf(at("knock", 0), Limb::RightForearm);
    // An eighth of the loop after the raised pose. Forward swings are negative, so a difference
    // above 30 means that the forearm has come back by more than 30 degrees from where it was
    // raised.
    const float tapped = swingOf(at("knock", 0.125f), Limb::RightForearm);
    EXPECT_NEAR(swingOf(at("knock", 0), Limb::RightArm), -70, 1e-2f);
    EXPECT_GT(tapped - raised, 30) << "the fist swings onto the door";
}

}  // namespace

// The story walker: walks over the nav mesh with its walk animation and stops facing the target
// at the catching distance of the scene's tuning; and objects put at their places.
#include <gtest/gtest.h>

#include "characters/game_extras_handler.h"
#include "characters/object_movement.h"
#include "characters/third_person_nav_mesh_follow.h"
#include "engine_interface/animation.h"
#include "tests/navigation/test_shop.h"
#include "tests/support/log_capture.h"

namespace {

using namespace test_shop;

// Puts a walker on one side of the test shop's counter and the target on the other, with the
// tuning in a GameExtrasHandler. The walk itself starts in each test with moveToTarget().
class NavMeshFollow : public ::testing::Test {
protected:
    NavMeshFollow() {
        build();
        extras = &createObject("Extras").addComponent<GameExtrasHandler>();
        extras->catchingDistance = 1;
        extras->navmeshSpeed = 1;           // 2 m/s
        extras->walkAnimationSpeed = 0.5f;  // "Forward" 1 while walking
        Object& walker = customer("Walker", {0, 0, -8});
        // Kinematic, so that physics does not move the body while the agent walks it. It becomes
        // an ordinary body again on arrival.
        walker.getComponent<Rigidbody>()->isKinematic = true;
        agent = walker.getComponent<NavMeshAgent>();
        animator = &walker.addComponent<Animator>();
        // Declared by hand, so that the animator has the "Forward" value that the walker drives
        // and the tests read.
        animator->parameters = {{"Forward", AnimatorParameterType::Float}};
        follow = &walker.addComponent<ThirdPersonNavMeshFollow>();
        target.transform().setPosition({-4, 0, 3});  // behind the counter's west end
        shop.run(0.1f);
    }
    Vec3 position() const { return follow->transform().position(); }

    // Comes before the target, whose initialiser creates an object and needs the shop's world to
    // exist.
    ShopWorld shop;
    GameExtrasHandler* extras = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    ThirdPersonNavMeshFollow* follow = nullptr;
    Object& target = createObject("Target");
};

TEST_F(NavMeshFollow, WalksAnimatedAroundTheCounterAndStopsAtTheCatchingDistance) {
    follow->moveToTarget(&target);
    EXPECT_TRUE(agent->enabled());
    // The agent's speed is twice navmeshSpeed: 1 gives 2.
    EXPECT_FLOAT_EQ(agent->speed, 2);
    // Half a unit less than the catching distance, 1 - 0.5, so that the walker is caught by its
    // own check before the agent would halt by itself.
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
    shop.run(1);
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_GT(animator->getFloat("Forward"), 0.9f) << "eased towards the walking value";
    float longest = 0;
    // At most 1200 frames, or 20 seconds of play, so that a walker that never arrives fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 * 20 && follow->isFollowing; ++i) {
        shop.world.frame(1.0f / 60);
        // Checked in every frame, since a walk straight through the counter would end at the same
        // place.
        EXPECT_FALSE(inCounter(position()));
        longest = std::max(longest, glm::distance(position(), target.transform().position()));
    }
    ASSERT_FALSE(follow->isFollowing) << "never arrived";
    // The distance is taken in three dimensions, with a thousandth for rounding.
    EXPECT_LE(glm::distance(position(), target.transform().position()), 1.0f + 1e-3f);
    EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0);
    EXPECT_FALSE(agent->enabled());
    // It has to stand upright after turning to the target, with no pitch or roll. The remainder by
    // 360 lets a full turn count as zero.
    const Vec3 euler = follow->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(euler.x, 360.f), 0, 1e-3f);
    EXPECT_NEAR(std::fmod(euler.z, 360.f), 0, 1e-3f);
    const Vec3 stoppedAt = position();
    shop.run(1);
    // Physics has the body now: it settles onto the floor below the nav mesh, and stays.
    EXPECT_FALSE(follow->getComponent<Rigidbody>()->isKinematic);
    // Only x and z are compared, because the height changes as the body settles.
    EXPECT_LT(glm::distance(Vec2(position().x, position().z), Vec2(stoppedAt.x, stoppedAt.z)),
              1e-3f)
        << "stays where it stopped";
    EXPECT_NEAR(position().y, 0, 0.02f) << "on the floor";
}

TEST_F(NavMeshFollow, ATargetWithinReachStopsInTheNextFrame) {
    // Half a unit from the walker's start, inside the catching distance of 1, so the first frame
    // already ends the walk.
    target.transform().setPosition({0.5f, 0, -8});
    follow->moveToTarget(&target);
    shop.world.frame(1.0f / 60);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0);
}

TEST_F(NavMeshFollow, TheDestinationFollowsAMovingTarget) {
    follow->moveToTarget(&target);
    shop.run(0.5f);
    // Moved in the middle of the walk without a new moveToTarget(): one frame has to be enough for
    // the agent to get the new destination.
    target.transform().setPosition({4, 0, 3});
    shop.world.frame(1.0f / 60);
    EXPECT_NEAR(agent->destination().x, 4, 0.1f);
    EXPECT_NEAR(agent->destination().z, 3, 0.1f);
    // Called directly while the walker is still far from the target: it ends the walk whatever the
    // distance.
    follow->reachedTarget();
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FALSE(agent->enabled());
}

}  // namespace

namespace {

TEST_F(NavMeshFollow, ATargetRemovedDuringTheWalkStopsItWhereItIsWithOneLogLine) {
    // A separate object, so that it can be destroyed without touching the fixture's target.
    Object& goal = createObject("Goal");
    goal.transform().setPosition({-4, 0, 3});
    follow->moveToTarget(&goal);
    shop.run(0.5f);
    ASSERT_TRUE(follow->isFollowing);
    // Noted before the target goes, to measure how far the walker still moves afterwards.
    const Vec3 at = position();
    LogCapture log;
    // The reference to goal must not be used after this.
    destroy(goal);
    shop.run(1);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0);
    // At 2 m/s a walker that went on would be about 2 m further after this second, so 0.1 m shows
    // that it stopped almost at once.
    EXPECT_LT(glm::distance(Vec2(position().x, position().z), Vec2(at.x, at.z)), 0.1f);
    // About sixty frames have passed, and the missing target is reported in one of them and not in
    // all.
    EXPECT_EQ(log.errors().size(), 1u) << log.all();
    EXPECT_TRUE(log.has({"FOLLOW:", "'Walker': its target is gone; it stops"}));
}

TEST_F(NavMeshFollow, SentOnAgainAfterArrivingItResumesAndStopsAgain) {
    // The first walk is run to its end, so that the second starts from the state that arriving
    // leaves behind.
    follow->moveToTarget(&target);
    for (int i = 0; i < 60 * 20 && follow->isFollowing; ++i)
        shop.world.frame(1.0f / 60);
    ASSERT_FALSE(follow->isFollowing);
    Object& next = createObject("Next");
    next.transform().setPosition({4, 0, 3});  // round the counter's other end
    follow->moveToTarget(&next);
    // Arriving switched the agent off, so moveToTarget() has to switch it on again for the second
    // walk.
    EXPECT_TRUE(agent->enabled());
    shop.run(0.5f);
    EXPECT_TRUE(follow->isFollowing);
    // Arriving also set "Forward" to 0. Half a second later it has to be well on its way back to
    // the walking value.
    EXPECT_GT(animator->getFloat("Forward"), 0.5f);
    for (int i = 0; i < 60 * 20 && follow->isFollowing; ++i)
        shop.world.frame(1.0f / 60);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_LE(glm::distance(position(), next.transform().position()), 1.0f + 1e-3f);
}

TEST_F(NavMeshFollow, WithoutTheScenesTuningItWalksWithTheDefaultsAndStopsAtTwoUnits) {
    destroy(extras->object());
    // Gives the removal some frames to take effect before the walk asks for the tuning.
    shop.run(0.1f);
    // Started before moveToTarget(), which is where the missing tuning is reported.
    LogCapture log;
    follow->moveToTarget(&target);
    EXPECT_TRUE(log.has({"FOLLOW:", "no GameExtrasHandler", "default tuning"})) << log.all();
    EXPECT_FLOAT_EQ(agent->speed, 2);
    // The same half unit below the catching distance as with the scene's tuning: 2 - 0.5.
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 1.5f);
    for (int i = 0; i < 60 * 20 && follow->isFollowing; ++i)
        shop.world.frame(1.0f / 60);
    ASSERT_FALSE(follow->isFollowing);
    const float left = glm::distance(position(), target.transform().position());
    EXPECT_LE(left, 2.0f + 1e-3f);
    // At 2 m/s a frame covers about 0.033, so a walker stopped by the check at 2 units is still
    // more than 1.9 away, while one stopped by its agent would be near 1.5.
    EXPECT_GT(left, 1.9f) << "stopped by the catching distance, before the agent's 1.5";
}

// Needs no shop or nav mesh: it makes a bare world and checks that an entry takes over the
// position and rotation of its place at once.
TEST(ObjectMovement, AnEntryIsPutAtItsPlaceAndShownWhetherHiddenOrShown) {
    World world;
    auto& movement = createObject("Props").addComponent<ObjectMovement>();
    Object& parcel = createObject("Parcel");
    Object& counter = createObject("Counter");
    Object& shelf = createObject("Shelf");
    counter.transform().setPosition({1, 1, 2});
    counter.transform().setEulerAngles({0, 30, 0});
    shelf.transform().setPosition({-3, 2, 0});
    // The same parcel is listed twice with different places, so the index picks where it goes and
    // not just which object is moved.
    movement.values = {{&parcel, &counter}, {&parcel, &shelf}};
    parcel.setActive(false);
    // The parcel is hidden at this point, so the call has to show it as well as move it.
    movement.setPositionAtIndex(0);
    EXPECT_TRUE(parcel.activeSelf());
    EXPECT_EQ(parcel.transform().position(), Vec3(1, 1, 2));
    EXPECT_NEAR(parcel.transform().eulerAngles().y, 30, 1e-3f);
    movement.setPositionAtIndex(1);  // shown already: it jumps
    EXPECT_EQ(parcel.transform().position(), Vec3(-3, 2, 0));

    LogCapture log;
    // One past the last entry: it is logged with the size of the list, and the parcel stays on the
    // shelf.
    movement.setPositionAtIndex(2);
    EXPECT_TRUE(log.has({"MOVEMENT:", "'Props'", "index 2 (2 entries)"})) << log.all();
    EXPECT_EQ(parcel.transform().position(), Vec3(-3, 2, 0));
}

}  // namespace

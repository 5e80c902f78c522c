// The Bullet layer alone: rays, which pairs touch, and the character push-out.
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// The identity rotation; the quaternion's constructor takes w first.
const Quat kNoTurn{1, 0, 0, 0};

// Takes half extents, not full sizes. The user number is what a ray hit hands back, which is how
// the tests tell bodies apart.
BodyDesc box(Vec3 half, Motion motion = Motion::Static, bool trigger = false, uint32_t user = 0) {
    BodyDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = half;
    d.motion = motion;
    d.trigger = trigger;
    d.user = user;
    return d;
}

// The height includes both round caps: with 1.8 the centre rests 0.9 above the floor, as the
// push-out test expects. The empty braces skip the half extents, which a capsule has no use for.
BodyDesc capsule(float radius, float height, Motion motion, uint32_t user) {
    BodyDesc d;
    d.shape = {ShapeKind::Capsule, {}, radius, height};
    d.motion = motion;
    d.user = user;
    return d;
}

TEST(PhysicsWorld, RayReachesOnlyAsFarAsItsLength) {
    // A 0.5-deep box whose near face is at the given distance from the origin.
    struct Case {
        float nearFace;
        bool hit;
    } cases[] = {{2.5f, true}, {3.5f, false}, {2.99f, true}, {3.01f, false}};
    for (auto c : cases) {
        PhysicsWorld w;
        // Adding the half depth of 0.25 to the centre puts the near face where the case asks. For
        // 2.99 the centre is at 3.24, beyond the 3 m ray, but the face is within reach and must be
        // hit.
        w.add(box({0.5f, 0.5f, 0.25f}, Motion::Static, false, 7), {0, 0, c.nearFace + 0.25f},
              kNoTurn);
        WorldRayHit hit{};
        // ~0u accepts all layers, and false lets the ray pass through triggers.
        bool got = w.raycast({0, 0, 0}, {0, 0, 1}, 3.0f, ~0u, false, hit);
        EXPECT_EQ(got, c.hit) << "near face at " << c.nearFace;
        if (got) {
            EXPECT_EQ(hit.user, 7u);
            // The distance is in metres along the ray, not a fraction of its length, and the
            // normal points back towards the origin.
            EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        }
    }
}

TEST(PhysicsWorld, RayPassesTriggersUnlessAskedAndHonoursLayers) {
    PhysicsWorld w;
    w.add(box({1, 1, 0.1f}, Motion::Static, true, 1), {0, 0, 1}, kNoTurn);  // trigger in front
    BodyDesc far = box({1, 1, 0.1f}, Motion::Static, false, 2);
    far.layer = 5;
    w.add(far, {0, 0, 2}, kNoTurn);
    WorldRayHit hit{};
    ASSERT_TRUE(w.raycast({0, 0, 0}, {0, 0, 1}, 3, ~0u, false, hit));
    EXPECT_EQ(hit.user, 2u);
    ASSERT_TRUE(w.raycast({0, 0, 0}, {0, 0, 1}, 3, ~0u, true, hit));
    EXPECT_EQ(hit.user, 1u);
    // Clearing bit 5 hides the far box on layer 5, and the trigger in front is passed, so nothing
    // is left to hit.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 1}, 3, ~0u & ~(1u << 5), false, hit));
    // A zero vector cannot be normalised, so the call has to report a miss.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 0}, 3, ~0u, false, hit)) << "no direction";
}

TEST(PhysicsWorld, PairsAreFoundForEveryMotionThatReportsSomething) {
    // Two overlapping unit boxes of the given kinds: do they make a touching pair?
    struct Case {
        Motion a;
        bool triggerA;
        Motion b;
        bool triggerB;
        bool pair;
    } cases[] = {
        {Motion::Static, true, Motion::Kinematic, false, true},  // volume and a walking agent
        {Motion::Static, true, Motion::Dynamic, false, true},
        {Motion::Kinematic, true, Motion::Kinematic, false, true},
        {Motion::Static, false, Motion::Dynamic, false, true},  // floor and a falling body
        {Motion::Kinematic, false, Motion::Dynamic, false, true},
        {Motion::Static, true, Motion::Static, false, false},  // level geometry in a volume
        {Motion::Static, false, Motion::Static, false, false},
        {Motion::Static, false, Motion::Kinematic, false, false},
        {Motion::Kinematic, false, Motion::Kinematic, false, false},
    };
    for (auto c : cases) {
        PhysicsWorld w;
        BodyDesc a = box({0.5f, 0.5f, 0.5f}, c.a, c.triggerA, 1),
                 b = box({0.5f, 0.5f, 0.5f}, c.b, c.triggerB, 2);
        // Without gravity a Dynamic box does not start to fall, so the result depends on the
        // starting overlap: boxes 1 m wide with centres 0.5 m apart share half their width.
        a.gravity = b.gravity = false;
        w.add(a, {0, 0, 0}, kNoTurn);
        w.add(b, {0.5f, 0, 0}, kNoTurn);
        w.step(0.02f);
        std::vector<TouchPair> pairs;
        w.touchingPairs(pairs);
        // An overlap is listed once, not once from either side.
        EXPECT_EQ(pairs.size(), c.pair ? 1u : 0u) << int(c.a) << (c.triggerA ? "T" : "") << " with "
                                                  << int(c.b) << (c.triggerB ? "T" : "");
        if (!pairs.empty()) {
            // The flag describes the pair, so it is set whichever of the two is the trigger.
            EXPECT_EQ(pairs[0].trigger, c.triggerA || c.triggerB);
        }
    }
}

TEST(PhysicsWorld, ChangingKindKeepsTheBodyAndAddsOrDropsPairs) {
    PhysicsWorld w;
    w.add(box({2, 0.5f, 2}, Motion::Static, true, 1), {0, 0, 0}, kNoTurn);
    BodyId id = w.add(box({0.3f, 0.3f, 0.3f}, Motion::Static, false, 2), {0, 0, 0}, kNoTurn);
    std::vector<TouchPair> pairs;
    // Both bodies are Static here, so the overlap gives no pair even though one is a trigger.
    w.step(0.02f);
    w.touchingPairs(pairs);
    EXPECT_TRUE(pairs.empty());
    // The pair has to appear after the next step although the body has not moved. The id obtained
    // from add stays valid, and the pose read through it below is still the origin.
    w.setKind(id, Motion::Kinematic, false);
    w.step(0.02f);
    w.touchingPairs(pairs);
    EXPECT_EQ(pairs.size(), 1u);
    Vec3 p;
    Quat q;
    w.pose(id, p, q);
    EXPECT_NEAR(glm::length(p), 0, 1e-5f);
}

TEST(PhysicsWorld, DynamicBodyFallsAndRestsOnTheFloorWithASteadyContact) {
    PhysicsWorld w;
    w.add(box({5, 0.5f, 5}, Motion::Static, false, 1), {0, -0.5f, 0}, kNoTurn);
    BodyDesc ball;
    ball.shape = {ShapeKind::Sphere, {}, 0.5f, 0};
    ball.motion = Motion::Dynamic;
    ball.user = 2;
    // The ball's underside starts 1.5 m above the floor. Under ordinary gravity it lands after
    // about 0.55 s, some 28 of the 200 steps, so well over 100 steps of contact are left.
    BodyId id = w.add(ball, {0, 2, 0}, kNoTurn);
    std::vector<TouchPair> pairs;
    int touchingSteps = 0, changes = 0;
    bool was = false;
    for (int i = 0; i < 200; ++i) {
        w.step(0.02f);
        w.touchingPairs(pairs);
        bool now = !pairs.empty();
        touchingSteps += now;
        // Counts the switches between touching and not touching. Landing and staying down gives 1,
        // and one small bounce gives 3, the most that is accepted.
        changes += now != was;
        was = now;
    }
    Vec3 p;
    Quat q;
    w.pose(id, p, q);
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_GT(touchingSteps, 100);
    EXPECT_LE(changes, 3) << "a resting contact must not flicker";
}

TEST(PhysicsWorld, PushOutLeavesSolidsButNotTriggers) {
    PhysicsWorld w;
    w.add(box({5, 0.5f, 5}, Motion::Static, false, 1), {0, -0.5f, 0}, kNoTurn);  // floor, top y=0
    w.add(box({0.5f, 1, 0.5f}, Motion::Static, false, 2), {1, 1, 0}, kNoTurn);   // wall, face x=0.5
    // The volume reaches 3 m from the origin on all sides and so surrounds both positions tried
    // below; treated as a solid, it would push the capsule in both calls.
    w.add(box({3, 3, 3}, Motion::Static, true, 3), {0, 0, 0}, kNoTurn);          // a volume
    BodyId me = w.add(capsule(0.3f, 1.8f, Motion::Kinematic, 4), {0, 0.9f, 0}, kNoTurn);
    bool grounded = false;
    // Placed 0.1 into the wall and 0.05 into the floor.
    Vec3 p = w.pushOut(me, {0.3f, 0.85f, 0}, kNoTurn, grounded);
    // At x 0.3 the capsule reaches 0.6, which is 0.1 past the wall face at 0.5, so it goes back to
    // 0.2. Its bottom at 0.85 - 0.9 = -0.05 is lifted to the floor, which puts the centre at 0.9.
    EXPECT_NEAR(p.x, 0.2f, 0.02f);
    EXPECT_NEAR(p.y, 0.9f, 0.02f);
    EXPECT_TRUE(grounded);
    // Here the bottom hangs at y 0.6, clear of floor and wall. The flag still holds true from the
    // first call, so pushOut has to write it even when nothing is touched.
    p = w.pushOut(me, {-1, 1.5f, 0}, kNoTurn, grounded);
    EXPECT_NEAR(glm::length(p - Vec3(-1, 1.5f, 0)), 0, 1e-4f) << "free space: no push";
    EXPECT_FALSE(grounded);
}

}  // namespace
}  // namespace engine::physics

// Trigger and contact calls through the physics module: order, counts, and colliders that go
// away while inside.
#include <algorithm>

#include "physics_scene.h"

namespace physics_test {
namespace {

// Moves a walker into a trigger volume and out again by setting its position, and counts what each
// side hears.
TEST_F(PhysicsScene, TriggerEntersOnceStaysEachStepAndExitsOnce) {
    Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    volume.addComponent<Recorder>();
    Object& walker = mover("Walker", {5, 0, 0});
    steps(3);
    EXPECT_TRUE(calls.empty());
    walker.transform().setPosition({0.5f, 0, 0});
    steps(10);
    walker.transform().setPosition({5, 0, 0});
    steps(3);
    std::vector<std::string> walkerCalls;
    // The list mixes both sides' calls. rfind() with position 0 matches only at the start, so this
    // keeps the ones the walker received.
    for (auto& c : calls)
        if (c.rfind("Walker", 0) == 0) walkerCalls.push_back(c);
    // Ten steps inside give one enter and nine stays, and the first step outside gives the exit: 1
    // + 9 + 1 = 11.
    ASSERT_EQ(walkerCalls.size(), 11u);
    EXPECT_EQ(walkerCalls.front(), "Walker enter Volume");
    EXPECT_EQ(walkerCalls.back(), "Walker exit Volume");
    EXPECT_EQ(count("Walker stay Volume"), 9) << "one per step after the entering one";
    // The volume's side hears the same, each call right after the walker's.
    EXPECT_EQ(count("Volume enter Walker"), 1);
    EXPECT_EQ(count("Volume stay Walker"), 9);
    EXPECT_EQ(count("Volume exit Walker"), 1);
    // Both sides hear of the entry in the same step, before any stay.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(calls[0].find("enter") != std::string::npos &&
                calls[1].find("enter") != std::string::npos);
}

// Bodies made inside a volume, made after them, then carried off along the contact's
// normal in the same step: each is heard leaving at once, not when the broadphase next happens
// to look at its pair (it looks at a tenth of them after a move, and a contact point left
// behind along the normal keeps a negative distance). Walking out is heard as soon as out.
TEST_F(PhysicsScene, BodiesCarriedOffAlongTheContactNormalAreHeardLeavingAtOnce) {
    Object& centred = mover("Centred", {0, 0, 0});
    Object& beside = mover("Beside", {0, 0, 0.3f});
    Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    volume.addComponent<Recorder>();
    steps(3);
    ASSERT_EQ(count("Volume enter Centred"), 1);
    ASSERT_EQ(count("Volume enter Beside"), 1);
    centred.transform().setPosition({80, 0, 0});
    beside.transform().setPosition({80, 0, 5});
    steps(1);
    EXPECT_EQ(count("Volume exit Centred"), 1);
    EXPECT_EQ(count("Volume exit Beside"), 1);

    float x = 0;
    // Back at the centre, the body enters a second time, which is what makes a second exit
    // possible below.
    centred.transform().setPosition({x, 0, 0});
    steps(1);
    // The first exit is already counted, so the loop runs until the count leaves 1. The bound of 5
    // ends it if no exit is ever heard.
    while (count("Volume exit Centred") == 1 && x < 5) {
        x += 0.1f;
        centred.transform().setPosition({x, 0, 0});
        steps(1);
    }
    EXPECT_EQ(count("Volume exit Centred"), 2);
    // Moving 0.1 a step, the body first passes 1.5 at about 1.6. A limit of 1.75 leaves room for
    // one more step and no more.
    EXPECT_LT(x, 1.75f) << "out once its side passes the volume's at 1.5";
}

TEST_F(PhysicsScene, LeavingByHideSwitchOffOrRemovalExitsOnceAndNothingFollows) {
    enum class Way { Hide, SwitchOffCollider, Remove };
    for (Way way : {Way::Hide, Way::SwitchOffCollider, Way::Remove}) {
        // The same names are used in each round, so the calls of the round before would spoil the
        // counts.
        calls.clear();
        Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
        volume.addComponent<Recorder>();
        Object& walker = mover("Walker", {0, 0, 0});
        // The first step gives the enter and the other two a stay each. That is why the stay count
        // below must still be 2 after five further steps.
        steps(3);
        ASSERT_EQ(count("Volume enter Walker"), 1);
        if (way == Way::Hide) walker.setActive(false);
        if (way == Way::SwitchOffCollider) walker.getComponent<Collider>()->setEnabled(false);
        if (way == Way::Remove) destroy(walker);
        steps(5);
        EXPECT_EQ(count("Volume exit Walker"), 1) << int(way);
        EXPECT_EQ(count("Volume stay Walker"), 2) << int(way);
        auto exit = std::find(calls.begin(), calls.end(), "Volume exit Walker");
        // Searches from the exit onwards, so reaching the end means that no stay came after it.
        EXPECT_EQ(std::find(exit, calls.end(), "Volume stay Walker"), calls.end()) << int(way);
        if (way == Way::SwitchOffCollider) {
            EXPECT_EQ(count("Walker exit Volume"), 1) << "its components are still on";
        }
        if (way != Way::Remove) {
            // Coming back inside is a new entry.
            walker.setActive(true);
            // Both switches are turned on whichever way was used; the one that was not touched is
            // already on.
            walker.getComponent<Collider>()->setEnabled(true);
            steps(2);
            EXPECT_EQ(count("Volume enter Walker"), 2) << int(way);
            destroy(walker);
        }
        // The volume goes too, with a step to take that in, so the next round starts without it.
        destroy(volume);
        steps(1);
    }
}

// Hides the object it meets, from inside the call.
struct Hider : Component {
    static constexpr const char* kTypeName = "TestHider";
    // This runs while the step's calls are still being made, so the other object's collider goes
    // away in the middle of delivery.
    void onTriggerEnter(Collider& other) { other.object().setActive(false); }
};

TEST_F(PhysicsScene, AnObjectHiddenByACallStillGetsBalancedCalls) {
    Object& volume = box("Volume", {0, 0, 0}, {4, 2, 2}, true);
    volume.addComponent<Recorder>();
    volume.addComponent<Hider>();
    // A and B stand 2 apart, both within the volume's reach from -2 to 2 along x, so their enters
    // fall in the same step and the first hiding happens with more calls to come.
    mover("A", {-1, 0, 0});
    mover("B", {1, 0, 0});
    steps(4);
    for (const char* name : {"A", "B"}) {
        std::string n = name;
        EXPECT_EQ(count("Volume enter " + n), 1) << n;
        EXPECT_EQ(count("Volume exit " + n), 1) << n;
        // Each object is hidden by its own entering call, so it is never inside for a second step.
        EXPECT_EQ(count("Volume stay " + n), 0) << n;
    }
}

TEST_F(PhysicsScene, StaysFollowPhysicsStepsSoASlowTimeScaleThinsThemOut) {
    Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    volume.addComponent<Recorder>();
    mover("Walker", {0, 0, 0});
    steps(2);
    // Runs whole frames of 1/60 s of real time at the given scale and returns the stays heard per
    // real second.
    auto staysPerRealSecond = [&](float scale, float seconds) {
        time::setTimeScale(scale);
        int before = count("Volume stay Walker");
        int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i)
            world.frame(1.0f / 60);
        return (count("Volume stay Walker") - before) / seconds;
    };
    float normal = staysPerRealSecond(1, 4);
    // At a scale of 0.01, 400 real seconds are 4 seconds of game time, as long as the normal run.
    // Both therefore collect about 200 stays: 200 / 4 = 50 and 200 / 400 = 0.5, a ratio of 100. A
    // shorter slow run would have too few stays to measure.
    float slow = staysPerRealSecond(0.01f, 400);
    EXPECT_NEAR(normal, 50, 1);
    EXPECT_NEAR(normal / slow, 100, 3);
}

TEST_F(PhysicsScene, ContactsBeginAndEndBetweenAFallingBodyAndTheFloor) {
    // Centred at -0.5 and 1 high, the floor has its top at y = 0, so a ball of radius 0.5 comes to
    // rest with its centre at 0.5.
    Object& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.addComponent<Recorder>();
    Object& ball = createObject("Ball");
    ball.transform().setPosition({0, 1, 0});
    auto& sphere = ball.addComponent<Collider>();
    sphere.shape = ColliderShape::Sphere;
    sphere.radius = 0.5f;
    ball.addComponent<Rigidbody>();
    ball.addComponent<Recorder>();
    steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f) << "moved by physics onto the floor";
    // One touch in total means that settling on the floor does not break the contact and begin it
    // again.
    EXPECT_EQ(count("Ball touch Floor"), 1);
    EXPECT_EQ(count("Floor touch Ball"), 1);
    EXPECT_EQ(count("Ball untouch Floor"), 0);
    ball.transform().setPosition({0, 3, 0});  // lifted by code
    // Two steps are enough to notice the new position but too few for the ball to fall back from y
    // = 3, so no second touch can confuse the counts.
    steps(2);
    EXPECT_EQ(count("Ball untouch Floor"), 1);
    EXPECT_EQ(count("Floor untouch Ball"), 1);
}

// Switches one body from falling to kinematic and back, to show that each change of the flag takes
// effect on a body that already exists.
TEST_F(PhysicsScene, AKinematicBodyStaysWherePut) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Object& body = box("Body", {0, 3, 0}, {1, 1, 1});
    auto& rb = body.addComponent<Rigidbody>();
    steps(10);
    EXPECT_LT(body.transform().position().y, 2.9f) << "falls while moved by physics";
    rb.isKinematic = true;
    body.transform().setPosition({2, 1.5f, 2});
    steps(30);
    // Compared exactly, unlike the positions below: physics must not write back even a slightly
    // rounded position.
    EXPECT_EQ(body.transform().position(), Vec3(2, 1.5f, 2));
    rb.isKinematic = false;
    steps(60);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    // The body falls straight down from where it was put, so x shows that physics took over the
    // new position and not the one it had before.
    EXPECT_NEAR(body.transform().position().x, 2, 0.05f);
}

// Along the ray the front faces lie at 0.9 for Volume, 2.5 for Near and 3.5 for Far, each being
// the centre minus half of 0.2. With a length of 3, Far is out of reach.
TEST_F(PhysicsScene, RaysFindCollidersAsTheGameSetsThemUp) {
    Object& volume = box("Volume", {0, 0, 1}, {2, 2, 0.2f}, true);
    Object& near = box("Near", {0, 0, 2.6f}, {1, 1, 0.2f});
    box("Far", {0, 0, 3.6f}, {1, 1, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, 3, hit));
    EXPECT_EQ(&hit.collider->object(), &near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // The last argument lets triggers count, and the volume's face at 0.9 comes before Near's at
    // 2.5.
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, 3, hit, physics::kAllLayers, true));
    EXPECT_EQ(&hit.collider->object(), &volume);
    near.getComponent<Collider>()->layer = 3;
    steps(1);
    // The mask has every layer but 3, which Near has just been given. The layer change gets a step
    // before the ray, while the hiding below is expected to show at once.
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 3, hit, ~(1 << 3)));
    near.setActive(false);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 3, hit)) << "Far is 3.5 away";
    // A miss clears the collider, so a hit left in the struct by an earlier ray cannot be mistaken
    // for a new one.
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace physics_test

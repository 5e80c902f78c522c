/*
 * Steps a World holding the animation module one frame at a time and checks what its Animators do
 * to states, limbs and objects. Small builders make a state machine of a base layer and a carry
 * layer, and the fixture hangs it on a figure made of bare objects. A test sets parameters,
 * weights or goals between frames; they show once the next frame has run. Poses are mostly read
 * back as limb angles, so the expected numbers are degrees from rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine_interface/animation.h"
#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "state_recorder.h"

using namespace engine;
using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

namespace {

// Tests count time in these steps: 6 frames are 0.1 s, 15 are 0.25 s and 60 are 1 s.
constexpr float kFrame = 1.0f / 60;

// Leaves the remaining fields at their defaults; tests that need behaviours or a move speed set
// them later on the Animator's own layers.
AnimatorState state(std::string name, std::string pose,
                    std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.pose = std::move(pose);
    s.transitions = std::move(transitions);
    return s;
}

// With the default duration of 0 the new pose is complete in the frame of the switch. A condition
// given by name alone, such as {"Sit"}, holds when that bool is true.
AnimatorTransition when(std::string to, std::vector<AnimatorCondition> conditions,
                        float duration = 0) {
    AnimatorTransition t;
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// The buyer's machine: Idle, Walk and Sit on the bools "Walk" and "Sit".
std::vector<AnimatorLayer> buyerLayers() {
    AnimatorLayer base;
    base.name = "Base";
    // Tests reach these by index: states[0] is Idle, states[1] is Walk, and Idle's transitions[0]
    // leads to Sit. Reordering them would make those tests change the wrong entry.
    base.states = {
        state("Idle", "idle", {when("Sit", {{"Sit"}}), when("Walk", {{"Walk"}})}),
        state("Walk", "walk", {when("Sit", {{"Sit"}}), when("Idle", {{"Walk", Mode::IfNot}})}),
        state("Sit", "sit", {when("Idle", {{"Sit", Mode::IfNot}})})};
    AnimatorLayer upper;
    upper.name = "Carry";
    // At weight 0 the carry pose leaves the arms to the base layer until a test raises layer 1.
    upper.weight = 0;
    upper.states = {state("Carry", "carry")};
    return {base, upper};
}

// Degrees the limb is turned from rest about its x axis (forward is negative).
float swingOf(const Object& limb) {
    // A turn by an angle about x has x = sin(angle / 2) and w = cos(angle / 2). At -90 degrees
    // these are -0.707 and 0.707; atan2 gives -45 degrees, doubled to -90. This holds only for
    // turns about x alone, and the angle is relative to the parent limb.
    Quat q = limb.transform().localRotation();
    return glm::degrees(2 * std::atan2(q.x, q.w));
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { world.addModule(std::make_unique<animation::AnimationModule>()); }

    // A shape-built character: a body with two-bone arms and legs with shins.
    Animator& character(const std::string& name = "Buyer") {
        // Positions are relative to the parent: the arms start at a height of 1.5 and reach 0.6
        // through two bones of 0.3, while the legs hang from the root at x = 0.1 to either side.
        // No transition reads "Forward"; it is there for the damping test.
        Object& root = createObject(name);
        Object& body = createObject("Body", &root);
        body.transform().setLocalPosition({0, 1.0f, 0});
        for (const char* side : {"Left", "Right"}) {
            const float x = side[0] == 'L' ? -0.3f : 0.3f;
            Object& arm = createObject(std::string(side) + "Arm", &body);
            arm.transform().setLocalPosition({x, 0.5f, 0});
            Object& forearm = createObject(std::string(side) + "Forearm", &arm);
            forearm.transform().setLocalPosition({0, -0.3f, 0});
            createObject(std::string(side) + "Hand", &forearm)
                .transform()
                .setLocalPosition({0, -0.3f, 0});
            Object& leg = createObject(std::string(side) + "Leg", &root);
            leg.transform().setLocalPosition({x / 3, 0.9f, 0});
            createObject(std::string(side) + "Shin", &leg)
                .transform()
                .setLocalPosition({0, -0.45f, 0});
        }
        auto& animator = root.addComponent<Animator>();
        animator.parameters = {{"Walk", Type::Bool}, {"Sit", Type::Bool}, {"Forward", Type::Float}};
        animator.layers = buyerLayers();
        return animator;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }
    // The path starts below the character's root and must exist, as the result is dereferenced
    // unchecked.
    static Object& limb(Animator& a, const char* path) { return *a.object().find(path); }

    World world;
};

}  // namespace

TEST_F(AnimatorTest, WalkAndSitSwitchStatesWithinTheFrameAndTheLimbsShowIt) {
    Animator& a = character();
    frames(1);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), 0, 1e-3);

    a.setBool("Walk", true);
    frames(1);
    EXPECT_EQ(a.currentState().name, "Walk");
    // The frame of the switch starts Walk at time 0, so these 14 frames bring it to 0.233 s, just
    // short of the quarter stride; the tolerance of 1.5 degrees covers the gap.
    frames(14);  // a quarter of the 1 s stride: the left leg is fully forward
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), -30, 1.5);
    EXPECT_NEAR(swingOf(limb(a, "RightLeg")), 30, 1.5);

    a.setBool("Sit", true);  // "Walk" stays true, as a buyer leaves it on the chair
    frames(1);
    EXPECT_EQ(a.currentState().name, "Sit");
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), -90, 1e-2);
    // The knee's 90 degrees cancel the thigh's -90, so the shin hangs straight down.
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg/LeftShin")), 90, 1e-2);
}

TEST_F(AnimatorTest, AnimationRunsOnScaledTime) {
    Animator& a = character();
    a.setBool("Walk", true);
    time::setTimeScale(0.01f);
    frames(15);  // a quarter stride of real time is barely a start at the paused scale
    time::setTimeScale(1);
    EXPECT_EQ(a.currentState().name, "Walk");
    // The first of the 15 frames only enters Walk; the other 14 add 1/60 s at a scale of 0.01
    // each, about 0.0023 of the 1 s stride.
    EXPECT_NEAR(a.currentState().normalizedTime, 14 * kFrame * 0.01f, 1e-5);
}

TEST_F(AnimatorTest, BehavioursHearEnterEveryFrameAndOneExit) {
    Animator& a = character();
    Object& holder = createObject("WalkBehaviours");
    auto& rec = holder.addComponent<StateRecorder>();
    // The state refers to another object, whose components hear its calls, so the recorder need
    // not sit on the character.
    a.layers[0].states[1].behaviours = {holder.ref()};  // "Walk"
    frames(2);
    EXPECT_TRUE(rec.heard.empty());  // Idle is not its state

    a.setBool("Walk", true);
    frames(1);
    // Read after the frame has run, so it is the number of the frame in which Walk was entered.
    const long entered = time::frameCount();
    frames(3);
    a.setBool("Walk", false);
    // The first of these frames leaves Walk, at entered + 4, and brings an exit but no further
    // update. The rest would reveal a second exit.
    frames(5);

    ASSERT_GE(rec.heard.size(), 2u);
    EXPECT_EQ(rec.heard.front().call, "enter");
    EXPECT_EQ(rec.heard.front().frame, entered);
    EXPECT_EQ(rec.count("enter"), 1);
    EXPECT_EQ(rec.count("update"), 4);  // the frame of entry and the three after it
    EXPECT_EQ(rec.count("exit"), 1);
    EXPECT_EQ(rec.heard.back().call, "exit");
    EXPECT_EQ(rec.heard.back().frame, entered + 4);
    EXPECT_EQ(rec.heard.back().state, "Walk");
}

TEST_F(AnimatorTest, TheDefaultStateIsEnteredOnTheFirstStepAndGoneBehavioursAreSkipped) {
    Animator& a = character();
    Object& kept = createObject("IdleBehaviours");
    Object& removed = createObject("MoreIdleBehaviours");
    auto& rec = kept.addComponent<StateRecorder>();
    removed.addComponent<StateRecorder>();
    // Both references stay in the list after one of the objects is destroyed, so each step has to
    // check that the object still exists.
    a.layers[0].states[0].behaviours = {kept.ref(), removed.ref()};
    frames(1);
    ASSERT_EQ(rec.heard.size(), 2u);
    EXPECT_EQ(rec.heard[0].call, "enter");
    EXPECT_EQ(rec.heard[1].call, "update");
    destroy(removed);
    frames(3);  // the removed one is not called (a crash here under the sanitizers)
    // One update from the first frame and three from the frames after the removal.
    EXPECT_EQ(rec.count("update"), 4);
}

TEST_F(AnimatorTest, ACrossFadeMovesTheLimbsGradually) {
    Animator& a = character();
    a.layers[0].states[0].transitions[0].duration = 0.2f;  // Idle to Sit
    a.setBool("Sit", true);
    // The state already counts as Sit while the limbs are still fading. Six frames into the 0.2 s
    // the leg is halfway from 0 to -90 degrees, at -45.
    frames(7);  // the switch, then 0.1 s of the fade
    EXPECT_EQ(a.currentState().name, "Sit");
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), -45, 0.5);
    frames(6);
    EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), -90, 1e-2);
}

TEST_F(AnimatorTest, LayerWeightBlendsTheCarryArmsOverTheBasePose) {
    Animator& a = character();
    a.setBool("Sit", true);  // sitting arms rest at -20 degrees
    // The expected angle is -20 + weight * (-70 + 20): at 0.5 that is -20 - 25 = -45.
    for (auto [weight, expected] : {std::pair{0.0f, -20.0f}, {0.5f, -45.0f}, {1.0f, -70.0f}}) {
        SCOPED_TRACE(weight);
        a.setLayerWeight(1, weight);
        frames(1);
        EXPECT_FLOAT_EQ(a.getLayerWeight(1), weight);
        EXPECT_NEAR(swingOf(limb(a, "Body/LeftArm")), expected, 0.05);
        EXPECT_NEAR(swingOf(limb(a, "LeftLeg")), -90, 0.05);  // carry leaves the legs alone
    }
}

TEST_F(AnimatorTest, HandGoalWeightsReachThePose) {
    Animator& a = character();
    a.setBool("Sit", true);
    frames(1);
    Object& hand = limb(a, "Body/RightArm/RightForearm/RightHand");
    const Vec3 posed = hand.transform().position();
    // The goal lies about 0.38 from the shoulder, within the arm's reach of 0.6, so at full weight
    // the hand can arrive exactly.
    const Vec3 goal = limb(a, "Body/RightArm").transform().position() + Vec3(0.1f, -0.1f, 0.35f);
    const Quat turned = glm::angleAxis(glm::radians(40.0f), Vec3(0, 1, 0));
    // The goals are set once and last over the frames below; only the weights change.
    a.setIKPosition(AvatarIKGoal::RightHand, goal);
    a.setIKRotation(AvatarIKGoal::RightHand, turned);
    for (float weight : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(weight);
        a.setIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a.setIKRotationWeight(AvatarIKGoal::RightHand, weight);
        frames(1);
        EXPECT_NEAR(glm::distance(hand.transform().position(), glm::mix(posed, goal, weight)), 0,
                    1e-3);
        // At weight 0 the hand turns with its forearm, so the blend starts from there. The forearm
        // is read after the frame because reaching for the goal moves it.
        const Quat expected = glm::slerp(
            limb(a, "Body/RightArm/RightForearm").transform().rotation(), turned, weight);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::fabs(glm::dot(hand.transform().rotation(), expected)), 1, 1e-4);
    }
    // The other hand, without weights, keeps its pose.
    EXPECT_NEAR(swingOf(limb(a, "Body/LeftArm")), -20, 0.05);
}

TEST_F(AnimatorTest, ADampedFloatGlidesToItsValueWithoutOvershoot) {
    Animator& a = character();
    // Tracked over both loops, so an overshoot that settles again before the end is still caught.
    float highest = 0;
    for (int i = 0; i < 6; ++i) {
        a.setFloat("Forward", 1, 0.1f, kFrame);
        highest = std::max(highest, a.getFloat("Forward"));
    }
    EXPECT_GT(a.getFloat("Forward"), 0.3f);  // 0.1 s in: well on its way, not there
    EXPECT_LT(a.getFloat("Forward"), 0.9f);
    for (int i = 0; i < 54; ++i) {
        a.setFloat("Forward", 1, 0.1f, kFrame);
        highest = std::max(highest, a.getFloat("Forward"));
    }
    EXPECT_GT(a.getFloat("Forward"), 0.99f);
    EXPECT_LE(highest, 1.0f);
    a.setFloat("Forward", 0);  // "at once"
    EXPECT_EQ(a.getFloat("Forward"), 0);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndChangeNothing) {
    Animator& a = character();
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it must be removed before the test returns.
    int id = log::addListener([&](log::Level level, std::string_view m) {
        if (level == log::Level::Error) errors.emplace_back(m);
    });
    // In turn: a name that does not exist, a bool used as an int, a bool used as a trigger, and a
    // layer beyond the two there are. Each logs one error.
    a.setBool("Run", true);
    a.setInt("Walk", 3);
    a.setTrigger("Sit");
    a.setLayerWeight(5, 1);
    log::removeListener(id);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "ANIMATION: 'Buyer': no parameter 'Run'");
    EXPECT_EQ(errors[1], "ANIMATION: 'Buyer': 'Walk' is a Bool parameter, used here as Int");
    EXPECT_NE(errors[3].find("no layer 5"), std::string::npos);
    EXPECT_FALSE(a.getBool("Walk"));
    EXPECT_FALSE(a.getBool("Sit"));
}

TEST_F(AnimatorTest, CopiesOfATemplateAnimateOnTheirOwn) {
    // This template has no limbs at all; its copies still step through their states.
    Object& tmpl = world.create("CustomerTemplate", nullptr, true);
    auto& original = tmpl.addComponent<Animator>();
    original.parameters = {{"Walk", Type::Bool}, {"Sit", Type::Bool}};
    original.layers = buyerLayers();
    Object& first = instantiate(tmpl);
    Object& second = instantiate(tmpl);
    // Set before the copy's first frame, and on one copy only: the other staying Idle shows that
    // parameters are not shared.
    first.getComponent<Animator>()->setBool("Walk", true);
    frames(1);
    EXPECT_EQ(first.getComponent<Animator>()->currentState().name, "Walk");
    EXPECT_EQ(second.getComponent<Animator>()->currentState().name, "Idle");
}

TEST_F(AnimatorTest, AWalkingStateCarriesItsObjectAlongItsForwardByTheLayersWeight) {
    Animator& a = character();
    a.layers[0].states[1].moveSpeed = 1.5f;    // Walk goes somewhere
    // A turn of 90 degrees about y swings the forward direction from +z to +x, so the distance
    // walked shows in x.
    a.transform().setEulerAngles({0, 90, 0});  // facing +x
    frames(1);
    EXPECT_EQ(a.transform().position(), Vec3(0, 0, 0)) << "idle stays";
    a.setBool("Walk", true);
    frames(60);
    // One second at 1.5 units per second. A single frame moves 0.025, so the tolerance allows for
    // one frame more or less.
    EXPECT_NEAR(a.transform().position().x, 1.5f, 0.03f);
    EXPECT_NEAR(a.transform().position().z, 0, 1e-4f);
    a.setLayerWeight(0, 0.5f);
    frames(60);
    // The second second adds 0.5 * 1.5 = 0.75 to the 1.5 already walked.
    EXPECT_NEAR(a.transform().position().x, 2.25f, 0.03f) << "half the weight, half the way";
    a.setBool("Walk", false);
    frames(60);
    EXPECT_NEAR(a.transform().position().x, 2.25f, 0.03f) << "stops with the state";
}

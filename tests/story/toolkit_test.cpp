// The event sources of the story: trigger volumes and their filters, contacts, parking,
// checkpoints, button sequences, animation parameters and turning objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/animation.h"
#include "engine_interface/math.h"
#include "engine_interface/time.h"
#include "story/check_point_collector_manager.h"
#include "story/collision_handler.h"
#include "story/multiple_functions_handler.h"
#include "story/my_animator_controller.h"
#include "story/parking_handler.h"
#include "story/trigger_handler.h"
#include "tests/story/story_scene.h"

namespace story_test {
namespace {

using namespace AdsPackage::Utilities;

// The scene's volumes stand far apart along x, at 0, 20, 40 and 80, and x = 100 is outside them
// all. A test moves an object into or out of one and steps the physics, then reads the result from
// its own counter or from the objects under Flags that the scene's events switch.
class Toolkit : public StoryScene {
protected:
    Toolkit() { load("toolkit"); }
    /// `n` frames of one physics step each.
    void steps(int n) {
        // A frame exactly one physics step long makes the number of steps inside a volume
        // countable; with ordinary frames it would depend on rounding.
        for (int i = 0; i < n; ++i)
            frame(engine::time::kFixedDeltaTime);
    }
    // Jumps there at once. A volume notices only in the next physics step, so a call needs steps()
    // after it to have an effect.
    static void place(const char* path, engine::Vec3 p) { at(path).transform().setPosition(p); }
    /// Counts the raises of an event from now on.
    static void count(const engine::Event& event, int& n) {
        // The counter is held by reference and has to outlive the raises of the event, as the
        // local ones in these tests do.
        const_cast<engine::Event&>(event).addListener([&n] { ++n; });
    }
};

// [SECTION] trigger volumes

TEST_F(Toolkit, AnEnterOnlyTriggerRunsOnceForTheTaggedObjectAndNotOnStayOrExit) {
    int runs = 0;
    count(get<TriggerHandler>("EnterGate").triggerEnterDetails.triggerEvent, runs);
    place("Walker", {0, 0, 0});
    steps(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shown("Flags/Entered"));
    EXPECT_TRUE(shown("Flags/Shown"));
    EXPECT_FALSE(shown("Flags/Hidden"));
    // Ten steps inside and three after leaving give stay and exit their chance to run wrongly.
    steps(10);
    place("Walker", {100, 0, 0});
    steps(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(shown("Flags/Stayed")) << "stay is not asked for";
    EXPECT_FALSE(shown("Flags/Left")) << "exit is not asked for";
}

TEST_F(Toolkit, ManyCollidersEnteringAtOnceRunARuleOnceAndOtherTagsNone) {
    int runs = 0;
    count(get<TriggerHandler>("EnterGate").triggerEnterDetails.triggerEvent, runs);
    place("Walker", {0, 0, 0});
    // Close enough to the first Walker for both to enter in the same step, but not in the same
    // spot.
    place("Walker2", {0.2f, 0, 0});
    steps(1);
    EXPECT_EQ(runs, 1) << "two tagged colliders in one step";
    place("Walker", {100, 0, 0});
    place("Walker2", {100, 0, 5});
    place("Stranger", {0, 0, 0});
    steps(3);
    EXPECT_EQ(runs, 1) << "a Buyer does not count";
    place("Walker", {0, 0, 0});
    steps(1);
    EXPECT_EQ(runs, 2) << "a later entry is a new run";
}

TEST_F(Toolkit, StayRunsEveryStepInsideAndDelayedRunsOverlap) {
    int runs = 0;
    count(get<TriggerHandler>("StayGate").triggerStayDetails.triggerEvent, runs);
    place("Walker", {20, 0, 0});
    place("Walker2", {20.3f, 0, 0});
    steps(1);  // the entering step: no stay yet
    steps(4);
    // The wait of 0.1 s is five steps of 0.02 s, and only four steps of stay have passed.
    EXPECT_EQ(runs, 0) << "each run waits its 0.1 s";
    steps(6);
    EXPECT_GT(runs, 0);
    EXPECT_LT(runs, 10) << "runs started later still wait";
    place("Walker", {100, 0, 0});
    place("Walker2", {100, 0, 5});
    steps(10);
    // The walkers stayed for 4 + 6 = 10 steps, and the last ten steps let the runs still waiting
    // finish. Counting each collider would give 20.
    EXPECT_EQ(runs, 10) << "one run per step inside, however many are inside";
}

TEST_F(Toolkit, ATagListedTwiceRunsTwiceAndTheVolumeGoesAfterItsDelay) {
    int runs = 0;
    count(get<TriggerHandler>("ExitGate").triggerExitDetails.triggerEvent, runs);
    place("Walker", {40, 0, 0});
    steps(2);
    EXPECT_EQ(runs, 0);
    place("Walker", {100, 0, 0});
    steps(1);
    EXPECT_EQ(runs, 2);
    // The Ref turns false once its object is gone, whereas at() throws for a missing path and
    // could not be used to check that.
    const engine::Ref<engine::Object> gate = at("ExitGate").ref();
    // The two waits end at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
    play(0.45);
    EXPECT_TRUE(gate);
    play(0.1);
    EXPECT_FALSE(gate) << "removed 0.5 s after the run";
}

TEST_F(Toolkit, ACallToAnObjectThatHasGoneIsSkippedWithALogLine) {
    engine::destroy(at("Flags/Entered"));
    // Completes the removal, so that the rule meets a call whose target no longer exists.
    frame();
    place("Walker", {0, 0, 0});
    steps(1);
    EXPECT_TRUE(shown("Flags/Shown")) << "the run goes on";
    EXPECT_TRUE(log.has({"no target"})) << log.all();
}

// [SECTION] contacts

TEST_F(Toolkit, ACrateLandingOnThePressIsRemovedRightAfterTheEvent) {
    at("Crate").setActive(true);
    // Taken while the crate exists, for the check after its removal.
    const engine::Ref<engine::Object> crate = at("Crate").ref();
    until([] { return shown("Flags/Pressed"); }, 5);
    EXPECT_FALSE(crate) << "removed at the end of the frame of the contact";
    frame();
    EXPECT_TRUE(shown("Flags/Released")) << "its removal ends the contact";
}

// [SECTION] parking

struct ParkingCase {
    const char* name;
    bool backToStart;
    int stepsAfterComingBack;  ///< Stays until the image is full again.
};

// Combines the toolkit scene with one ParkingCase per run, so both ways of leaving go through the
// same steps.
class Parking : public Toolkit, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(Parking, FillsWhileInsideAndFiresOnceWhenFull) {
    auto& parking = get<ParkingHandler>("Parking");
    parking.imageBackToStartWhenExit = GetParam().backToStart;
    auto& fill = get<engine::Image>("Canvas/Fill");
    EXPECT_EQ(fill.type, engine::ImageType::Filled);
    // The handler prepared the image when it started; the scene has run its first frame by now.
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
    int raised = 0;
    count(parking.ParkingCompleteEvent, raised);

    place("Walker", {80, 0, 0});
    steps(1);
    EXPECT_TRUE(shown("Canvas/Fill"));
    EXPECT_TRUE(log.has({"trigger enterWalker"})) << log.all();
    steps(100);
    // 100 steps fill 0.4, so a step adds 0.004 and an empty image needs 250. The entering step
    // adds nothing, as it is not yet a stay. Coming back, 0.4 kept needs 150 more steps and an
    // emptied image all 250, which are the numbers of the two cases.
    EXPECT_NEAR(fill.fillAmount, 0.4f, 1e-4f);
    place("Walker", {100, 0, 0});
    steps(1);
    EXPECT_FALSE(shown("Canvas/Fill"));
    EXPECT_NEAR(fill.fillAmount, GetParam().backToStart ? 0 : 0.4f, 1e-4f);

    place("Walker", {80, 0, 0});
    steps(1);  // entering
    // Stops one step short, so the event is pinned to the exact step at which the image is full.
    steps(GetParam().stepsAfterComingBack - 1);
    EXPECT_EQ(raised, 0);
    steps(1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(shown("Flags/Parked"));
    EXPECT_FALSE(shown("Canvas/Fill"));
    place("Walker", {100, 0, 0});
    steps(1);
    place("Walker", {80, 0, 0});
    // More than the 250 steps of a complete fill, so a handler that could fire again would have
    // done so.
    steps(300);
    EXPECT_EQ(raised, 1) << "once for the life of the handler";
    EXPECT_FALSE(shown("Canvas/Fill"));
}

INSTANTIATE_TEST_SUITE_P(Exits, Parking,
                         ::testing::Values(ParkingCase{"FillStays", false, 150},
                                           ParkingCase{"FillEmpties", true, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toolkit, ParkingWithoutAnImageOrPictureSaysSoAndDoesNothing) {
    engine::createObject("No Image").addComponent<ParkingHandler>();
    auto& blank = engine::createObject("Blank", &at("Canvas")).addComponent<engine::Image>();
    auto& noPicture = engine::createObject("No Picture").addComponent<ParkingHandler>();
    noPicture.parkingImage = &blank;
    frame();
    EXPECT_TRUE(log.has({"No Image passed in parking handler"})) << log.all();
    EXPECT_TRUE(log.has({"Image Missing in parking image"})) << log.all();
    // The handler gave up before it touched the image; a working one would have made it Filled.
    EXPECT_EQ(blank.type, engine::ImageType::Simple);
}

// [SECTION] checkpoints

TEST_F(Toolkit, CheckpointsShowOneAtATimeAndCountUpToTheLast) {
    auto& row = get<CheckPointCollectorManager>("Checkpoints");
    int raised = 0;
    count(row.lastCheckPointCompletionEvent, raised);
    struct Step {
        const char* count;
        bool first, second, third;
    };
    // Row i is the state after i covered checkpoints, and row 0 is checked before any call.
    const Step after[] = {{"0 / 3", true, false, false},
                          {"1 / 3", false, true, false},
                          {"2 / 3", false, false, true},
                          {"3 / 3", false, false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) row.CheckpointCovered();
        EXPECT_EQ(text("Canvas/Count"), after[i].count);
        EXPECT_EQ(shown("Checkpoints/First"), after[i].first);
        EXPECT_EQ(shown("Checkpoints/Second"), after[i].second);
        EXPECT_EQ(shown("Checkpoints/Third"), after[i].third);
        EXPECT_EQ(raised, i == 3 ? 1 : 0);
    }
    EXPECT_TRUE(shown("Flags/AllCovered"));
    // A call past the end must neither raise the event again nor count on to 4 / 3.
    row.CheckpointCovered();
    EXPECT_EQ(raised, 1) << "the row completes once";
    EXPECT_EQ(text("Canvas/Count"), "3 / 3");
}

// [SECTION] button sequences

TEST_F(Toolkit, AButtonSequenceRunsItsEntriesInTurnThenHidesTheButton) {
    auto& sequence = get<MultipleFunctionsHandler>("Sequence");
    auto& button = get<engine::Button>("Canvas/NextBtn");
    ASSERT_TRUE(button.press());
    EXPECT_TRUE(shown("Flags/FirstStep"));
    EXPECT_FALSE(shown("Flags/SecondStep"));
    EXPECT_EQ(text("Canvas/NextBtn/Label"), "AGAIN");
    EXPECT_TRUE(shown("Canvas/NextBtn"));
    ASSERT_TRUE(button.press());
    EXPECT_TRUE(shown("Flags/SecondStep"));
    EXPECT_FALSE(shown("Canvas/NextBtn")) << "hidden as the last entry runs";
    EXPECT_EQ(text("Canvas/NextBtn/Label"), "DONE");
    // Switched off by hand, so that a repeat of the second entry would show it again and be
    // noticed.
    at("Flags/SecondStep").setActive(false);
    sequence.enableBtn();
    EXPECT_TRUE(shown("Canvas/NextBtn"));
    sequence.performTask();
    EXPECT_FALSE(shown("Flags/SecondStep")) << "no wrapping around";
    // The index rests at the number of entries, which is how a finished sequence is known;
    // enableBtn() brings back the button but does not rewind it.
    EXPECT_EQ(sequence.currentIndex, 2);
    sequence.disableBtn();
    EXPECT_FALSE(shown("Canvas/NextBtn"));
}

// [SECTION] animation parameters and turning

TEST_F(Toolkit, AnimatorParametersAreSwitchedByTheirIndex) {
    auto& controller = get<MyAnimatorController>("Door");
    auto& animator = get<engine::Animator>("Door");
    controller.toggleBoolean(0);
    EXPECT_TRUE(animator.getBool("Open"));
    controller.toggleBoolean(0);
    EXPECT_FALSE(animator.getBool("Open"));
    controller.turnOnBoolean(0);
    // The second call tells switching on from toggling, which would have closed it again.
    controller.turnOnBoolean(0);
    EXPECT_TRUE(animator.getBool("Open"));
    controller.turnOffBoolean(0);
    EXPECT_FALSE(animator.getBool("Open"));
    // Triggers have their own numbering: index 0 is Knock here, while index 0 of the bools is
    // Open.
    controller.setTrigger(0);
    EXPECT_TRUE(animator.getBool("Knock"));
    controller.ResetTrigger(0);
    EXPECT_FALSE(animator.getBool("Knock"));
    controller.turnOnBoolean(1);
    EXPECT_TRUE(log.has({"no bool parameter 1"})) << log.all();
}

TEST_F(Toolkit, ARotationHandlerTurnsItsObjectAboutItsOwnAxis) {
    engine::Transform& fan = at("Fan").transform();
    fan.setLocalEulerAngles({90, 0, 0});  // its own up axis now points along the world's -z
    play(1);
    const engine::Quat turned = fan.localRotation();
    // Multiplying the turn on the right applies it about the object's own up axis; on the left it
    // would turn about the world's, and the tilted fan would end up elsewhere.
    const engine::Quat expected =
        engine::quatFromEuler({90, 0, 0}) * glm::angleAxis(glm::radians(8.0f), engine::kUp);
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows an error of about half a degree.
    EXPECT_GT(std::abs(glm::dot(turned, expected)), 1 - 1e-5f) << "8 degrees a second";
}

}  // namespace
}  // namespace story_test

// A story moment on a small fixture: the animation double put at its places and fed its steps
// through "AnimInt" as it leaves states, the story camera switched in and out, steps the state
// machine cannot play, and a background character whose steps hold each state.
#include <gtest/gtest.h>

#include <set>

#include "characters/animation_sequence_definer.h"
#include "characters/camera_control.h"
#include "characters/characters_types.h"
#include "characters/player_animation_and_position_handler.h"
#include "characters/random_behaviour.h"
#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/animation.h"
#include "engine_interface/random.h"
#include "engine_interface/scenes.h"
#include "level_play/game_manager.h"
#include "level_play/level_play_types.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"

namespace {

using namespace engine;

// Plays one small scene, "story_moment", and checks what the story code leaves in it: which
// objects are shown, where they stand, and which animator parameters and states result. Each test
// starts from a fresh world that the constructor loads and runs for one frame. Tests of the double
// call the handler by sequence number and then let game time pass, so the animator moves between
// states and the handler reacts as it does in play. Tests of the clerk drive its
// AnimationSequenceDefiner the same way. AnimInt is the shared link: the story code writes a
// step's type there and the state machine follows it.
class StoryMoment : public ::testing::Test {
protected:
    // The types are registered before the scene is loaded, since the loader has to build the
    // components the scene names. Loading has already set the handler's Instance, so it can be
    // read before the first frame runs.
    StoryMoment() {
        registerType<Animator>();
        registerLevelPlayTypes();
        registerCharactersTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        world.addModule(std::make_unique<animation::AnimationModule>());
        EXPECT_TRUE(world.loadSceneNow("story_moment"));
        // The manager lends its playable character and main camera; it never starts here.
        GameManager::Instance = object("Game Manager").getComponent<GameManager>();
        handler = PlayerAnimationAndPositionHandler::Instance.get();
        frame();
    }
    // Finds hidden objects too: the tests look up "Double" while it is switched off. A wrong path
    // is reported with its name before the reference is used.
    static Object& object(std::string_view path) {
        Object* o = findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    static Animator& animator(std::string_view path) {
        return *object(path).getComponent<Animator>();
    }
    std::string_view state(std::string_view path) { return animator(path).currentState().name; }
    void frame() { world.frame(kTestFrameSeconds); }
    /// Frames until the character's state is `name`; false after `seconds` of game time.
    bool playUntilState(std::string_view path, std::string_view name, double seconds = 3) {
        const double limit = time::time() + seconds;
        while (state(path) != name && time::time() < limit)
            frame();
        return state(path) == name;
    }

    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    PlayerAnimationAndPositionHandler* handler = nullptr;
};

TEST_F(StoryMoment, TheDoubleActsOutItsStepsAsItLeavesStatesAndHandsBackToThePlayer) {
    // Taken while the double is still hidden; the same animator is read all through the test,
    // after the double is shown and hidden again.
    Animator& dbl = animator("Double");
    handler->startAnimation(0);  // Walking, then None
    EXPECT_TRUE(object("Marker").activeSelf()) << "step 0's event";
    EXPECT_TRUE(object("Double").activeSelf());
    EXPECT_FALSE(object("Player").activeSelf());
    EXPECT_FALSE(object("UI/Panel").activeSelf()) << "the game UI is hidden";
    // The double is put at its place within the call itself; no frame has run since
    // startAnimation. Turned 90 degrees about y, its forward is +x, which the distance check
    // further down relies on.
    EXPECT_EQ(object("Double").transform().position(), Vec3(1, 0, 2));
    EXPECT_NEAR(object("Double").transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(object("Main Camera").activeSelf()) << "no story camera for this sequence";
    EXPECT_FALSE(object("Story/StoryCamera").activeSelf());
    EXPECT_EQ(dbl.getInt("AnimInt"), 1);
    EXPECT_TRUE(handler->isAnimStarted);
    EXPECT_EQ(handler->currentAnimIndex, 0);

    // Both waits are needed: the double must first be seen entering Walk, or a rest from before
    // the walk would satisfy the second one.
    ASSERT_TRUE(playUntilState("Double", "Walk"));
    ASSERT_TRUE(playUntilState("Double", "Rest"));  // Walk played once and was left
    EXPECT_EQ(dbl.getInt("AnimInt"), 0) << "the second step, None";
    EXPECT_TRUE(handler->isAnimStarted);
    // The walk carried the double along its forward (+x here) at 2 m/s for its 0.5 s.
    EXPECT_NEAR(object("Double").transform().position().x, 2, 0.05f);
    // From (1, 0, 2), 2 m/s for 0.5 s adds 1 to x and nothing to z. So x may be off by a frame's
    // travel or so, while z has a much tighter limit.
    EXPECT_NEAR(object("Double").transform().position().z, 2, 1e-3f);

    play(world, 0.8);  // a rest, then a beat of it that was left: past the last step
    // None is a step like the others: the sequence still counts as started during it and ends only
    // when the double leaves a state with no step after it.
    EXPECT_FALSE(handler->isAnimStarted);
    EXPECT_EQ(dbl.getInt("AnimInt"), 0);
    // A further second shows that the finished sequence does not wrap round to step 0, which would
    // write 1 to AnimInt and bring back Walk.
    play(world, 1);
    EXPECT_NE(state("Double"), "Walk") << "stays at rest";

    // Handing back is a separate call; the end of the sequence alone does not show the player. The
    // player is placed and turned at the same moment as it replaces the double.
    handler->setOriginalPlayerPos(1);
    EXPECT_TRUE(object("Player").activeSelf());
    EXPECT_FALSE(object("Double").activeSelf());
    EXPECT_EQ(object("Player").transform().position(), Vec3(-2, 0, 1));
    EXPECT_NEAR(object("Player").transform().eulerAngles().y, 180, 1e-3f);
}

TEST_F(StoryMoment, ASequenceWithTheStoryCameraSwitchesItInAndTurnOffSwitchesItOut) {
    handler->startAnimation(1);
    EXPECT_TRUE(object("Story/StoryCamera").activeSelf());
    EXPECT_FALSE(object("Main Camera").activeSelf());
    EXPECT_EQ(object("Story/StoryCamera").transform().position(), Vec3(0, 3, -6));
    // The camera is switched out while the sequence is still being acted, so turnOffCamera is
    // shown to work without waiting for the last step.
    ASSERT_TRUE(playUntilState("Double", "Look"));
    CameraPositionController::Instance->turnOffCamera();
    EXPECT_FALSE(object("Story/StoryCamera").activeSelf());
    EXPECT_TRUE(object("Main Camera").activeSelf());
}

TEST_F(StoryMoment, APlaceThatMayNotBeLeftHoldsTheDoubleWhateverItsSteps) {
    Animator& dbl = animator("Double");
    handler->startAnimation(2);  // at the chair, whose definer may not be left
    // CanExit false is what keeps the machine in its state. As steps advance when a state is left,
    // a double that cannot leave never reaches step 1.
    EXPECT_FALSE(dbl.getBool("CanExit"));
    EXPECT_EQ(dbl.getInt("AnimInt"), 3) << "step 0's type over the place's";
    EXPECT_FALSE(dbl.getBool("IsSitting")) << "step 0's over the place's";
    ASSERT_TRUE(playUntilState("Double", "Seated"));
    // Two seconds is ample: the walk in sequence 0 was over in 0.5 s, so a hold that failed would
    // show here.
    play(world, 2);
    EXPECT_EQ(state("Double"), "Seated");
    EXPECT_FALSE(dbl.getBool("CanExit"));
    EXPECT_TRUE(handler->isAnimStarted) << "never advanced";

    // The reset puts all three parameters back and ends the sequence at once, but the state itself
    // changes only over the following frames, hence the wait for Rest.
    handler->resetAnimator();
    EXPECT_EQ(dbl.getInt("AnimInt"), 0);
    EXPECT_TRUE(dbl.getBool("CanExit"));
    EXPECT_FALSE(dbl.getBool("IsSitting"));
    EXPECT_FALSE(handler->isAnimStarted);
    EXPECT_TRUE(playUntilState("Double", "Rest")) << "let go once it may exit";
}

TEST_F(StoryMoment, AStepNoStateOfTheDoublePlaysHoldsThePoseBeforeIt) {
    Animator& dbl = animator("Double");
    {
        LogCapture log;
        handler->startAnimation(3);  // Walking, then Knock, which the machine has no state for
        // The message comes from startAnimation itself, before the double has reached step 1, so
        // the whole sequence is looked through in advance.
        EXPECT_TRUE(log.has({"SEQUENCE:", "step 1 of sequence 3 is Knock", "holds the pose"}))
            << log.all();
        EXPECT_FALSE(dbl.getBool("CanExit"));
        ASSERT_TRUE(playUntilState("Double", "Walk"));
        play(world, 2);
        EXPECT_EQ(state("Double"), "Walk") << "the walk is held, not left for Knock";
        // AnimInt keeps the walk's 1. Writing Knock's 7 would ask the machine for a state it
        // lacks.
        EXPECT_EQ(dbl.getInt("AnimInt"), 1);
        EXPECT_TRUE(handler->isAnimStarted);
    }
    handler->resetAnimator();
    ASSERT_TRUE(playUntilState("Double", "Rest"));
    {
        // A new capture for each block, so a message from an earlier block cannot satisfy this
        // check.
        LogCapture log;
        handler->startAnimation(4);  // Knock as its first step
        EXPECT_TRUE(log.has({"step 0 of sequence 4 is Knock"})) << log.all();
        // With no step before it there is no earlier pose to keep, so the parameter stays at the 0
        // left by the reset and the double remains in its rest.
        EXPECT_EQ(dbl.getInt("AnimInt"), 0) << "not written";
        play(world, 1);
        EXPECT_EQ(state("Double"), "Beat") << "held in a beat of the rest";
    }
    {
        LogCapture log;
        // The direct setter has the same guard as the sequences: 7 is Knock and is turned away
        // with AnimInt still 0, while 8 has a state and is written.
        handler->setPlayerInteger(7);
        EXPECT_TRUE(log.has({"no state of the double plays Knock"}));
        EXPECT_EQ(dbl.getInt("AnimInt"), 0);
        handler->setPlayerInteger(8);
        EXPECT_EQ(dbl.getInt("AnimInt"), 8);
    }
}

// All four refusals run in one world. That works only because a refused call changes nothing: the
// player, the double and the UI must be as they were for the next case.
TEST_F(StoryMoment, ASequenceThatCannotPlayIsRefusedWhole) {
    struct Case {
        int index;
        const char* why;
    };
    // With 7 sequences the valid indices are 0 to 6. Sequences 5 and 6 exist but are unusable; 9
    // and -1 lie outside on either side.
    for (const Case& c : {Case{5, "it has no step"}, Case{6, "at place 2 of 2"},
                          Case{9, "there are 7 sequences"}, Case{-1, "there are 7"}}) {
        LogCapture log;
        handler->startAnimation(c.index);
        EXPECT_TRUE(
            log.has({"SEQUENCE:", "sequence " + std::to_string(c.index) + " is not played", c.why}))
            << log.all();
        EXPECT_FALSE(object("Double").activeSelf());
        EXPECT_TRUE(object("Player").activeSelf());
        EXPECT_TRUE(object("UI/Panel").activeSelf());
        EXPECT_FALSE(handler->isAnimStarted);
    }
}

// [SECTION] A background character's steps

TEST_F(StoryMoment, ABackgroundCharacterHoldsEachStateUntilAnotherTypeIsAsked) {
    Animator& clerk = animator("Clerk");
    auto& steps = *object("Clerk").getComponent<AnimationSequenceDefiner>();
    // The delay must run out between the two checks: AnimInt is still 0 after 0.4 s and is 8 after
    // another 0.12 s.
    play(world, 0.4);
    EXPECT_EQ(clerk.getInt("AnimInt"), 0) << "waits timeToStartAnim";
    EXPECT_FALSE(object("Clerk/Reached/Parcel").activeSelf());
    play(world, 0.12);
    EXPECT_EQ(clerk.getInt("AnimInt"), 8);
    // Parameter names are case-sensitive: "canExit" is written along with the step, while
    // "CanExit" is worked out frame by frame from whether AnimInt still matches the state.
    EXPECT_FALSE(clerk.getBool("canExit")) << "the step's own, lower-case";
    EXPECT_TRUE(clerk.getBool("IsSitting"));
    EXPECT_TRUE(steps.isAnimStarted);
    // Step 0's event placed the parcel on the shelf and showed it.
    EXPECT_TRUE(object("Clerk/Reached/Parcel").activeSelf());
    EXPECT_EQ(object("Clerk/Reached/Parcel").transform().position(), Vec3(3, 1, 1));
    EXPECT_NEAR(object("Clerk/Reached/Parcel").transform().eulerAngles().y, 45, 1e-3f);

    ASSERT_TRUE(playUntilState("Clerk", "Look"));
    // The clerk's steps do not advance by themselves as the double's do. Look is held until
    // something calls setInteger with another type.
    play(world, 1);
    EXPECT_EQ(state("Clerk"), "Look");
    EXPECT_FALSE(clerk.getBool("CanExit")) << "AnimInt is still the state's type";

    // getNextAnim is not a plain getter: it moves the clerk on to the step whose type it returns.
    // This first call gives None with the sequence still running; the second, below, goes past the
    // end, gives 0 and stops it.
    steps.setInteger(steps.getNextAnim());  // the next step, None
    EXPECT_TRUE(steps.isAnimStarted);
    EXPECT_TRUE(clerk.getBool("canExit"));
    frame();
    EXPECT_TRUE(clerk.getBool("CanExit")) << "from the next frame on";
    // Two frames are needed: the first raises CanExit, the second lets the machine act on it and
    // leave Look.
    frame();
    EXPECT_EQ(state("Clerk"), "Rest");
    EXPECT_EQ(steps.getNextAnim(), 0);
    EXPECT_FALSE(steps.isAnimStarted) << "past the last step";

    LogCapture log;
    steps.setInteger(7);
    EXPECT_TRUE(log.has({"'Clerk': no state plays Knock"})) << log.all();
    EXPECT_EQ(clerk.getInt("AnimInt"), 0);
}

TEST_F(StoryMoment, ShowingABackgroundCharacterAgainStartsItsStepsOverAfterTheDelay) {
    Animator& clerk = animator("Clerk");
    auto& steps = *object("Clerk").getComponent<AnimationSequenceDefiner>();
    play(world, 0.2);
    // Had the first start survived, it would fall due about 0.3 s after the clerk is shown again,
    // and the check after 0.4 s would find 8 instead of 0.
    object("Clerk").setActive(false);  // hidden before its first step: that start is dropped
    object("Clerk").setActive(true);
    play(world, 0.4);
    EXPECT_EQ(clerk.getInt("AnimInt"), 0);
    play(world, 0.12);
    EXPECT_EQ(clerk.getInt("AnimInt"), 8);
    // Two starts would have used up step 1 already, and this call would then run past the end and
    // clear isAnimStarted.
    steps.setInteger(steps.getNextAnim());
    EXPECT_TRUE(steps.isAnimStarted) << "one start, not two: step 1 was next";

    object("Clerk").setActive(false);
    object("Clerk").setActive(true);
    // The line above asked for None, so an 8 now can come only from step 0 being played afresh.
    play(world, 0.52);
    EXPECT_EQ(clerk.getInt("AnimInt"), 8) << "step 0 again";
    EXPECT_TRUE(steps.isAnimStarted);
}

TEST_F(StoryMoment, ARandomVariantIsDrawnFromOneToTheRange) {
    Animator& clerk = animator("Clerk");
    // States are objects below the animator, so a behaviour is attached to a state like a
    // component to any other object.
    auto& variant = object("Clerk/States/Look").addComponent<RandomBehaviour>();
    variant.parameter = "AnimInt";
    struct Case {
        int range;
        std::set<int> drawn;
    };
    // A range of 0 still gives 1, with a warning. The ranges of 1 and 3 must log no such warning,
    // which the last check of the loop also proves.
    for (const Case& c : {Case{1, {1}}, Case{3, {1, 2, 3}}, Case{0, {1}}}) {
        variant.range = c.range;
        LogCapture log;
        std::set<int> drawn;
        // With even draws, the chance that 200 of them miss one of three values is about 2 in 10
        // to the 35th, so the exact comparison of sets does not fail by luck.
        for (int i = 0; i < 200; ++i) {
            variant.onStateEnter(clerk, clerk.currentState());
            drawn.insert(clerk.getInt("AnimInt"));
        }
        EXPECT_EQ(drawn, c.drawn) << "range " << c.range;
        EXPECT_EQ(log.has({"below 1"}), c.range < 1);
    }
}

}  // namespace

// Lifecycle order: wake, enable, start before the first frame, frame calls, disable.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "probe.h"

using namespace engine;
using core_test::count;
using core_test::firstIndex;
using core_test::indicesOf;
using core_test::journal;
using core_test::Probe;
using Lines = std::vector<std::string>;

namespace {

// Records lifecycle calls in a shared journal as "Object.call" lines and checks their order and
// number. Probes write most of the lines; a test builds objects, runs frames, and then searches
// the journal or compares it whole. Tests that care only about later calls clear it first, so that
// waking and starting do not mix in. A probe's action runs inside a call, which lets tests make
// copies or switch things off in the middle of a frame.
constexpr float kFrame = 1 / 60.f;
constexpr float kLongFrame = 1 / 30.f;  // at least one physics step in every frame

using Lifecycle = core_test::ProbeTest;

TEST_F(Lifecycle, LoadedSceneWakesEveryComponentBeforeAnyStarts) {
    // Built dormant, as the loader does, then placed in the world at once.
    Object& shop = world.createDormant("Shop", nullptr);
    shop.addComponent<Probe>();
    Object& shelf = world.createDormant("Shelf", &shop);
    shelf.addComponent<Probe>();
    shelf.addComponent<Probe>();
    Object& street = world.createDormant("Street", nullptr);
    street.addComponent<Probe>();
    Object& hidden = world.createDormant("Hidden", &street);
    // Hidden before its component is added and before the scene is adopted, so there is no moment
    // at which its probe could wake.
    hidden.setActive(false);
    hidden.addComponent<Probe>();
    EXPECT_TRUE(journal().empty()) << "nothing wakes while a scene is being built";

    world.adoptRoots({&shop, &street});
    EXPECT_TRUE(indicesOf(".start").empty()) << "start waits for the frame";
    frames(1);

    auto awakes = indicesOf(".awake"), starts = indicesOf(".start");
    // Four come from Shop, Street and the two probes on Shelf. The fifth probe, on Hidden, must be
    // missing from both lists.
    ASSERT_EQ(awakes.size(), 4u);
    ASSERT_EQ(starts.size(), 4u);
    // The last awake comes before the first start across the whole scene, so a start may count on
    // every other active component having woken.
    EXPECT_LT(awakes.back(), starts.front());
    for (const char* name : {"Shop", "Shelf", "Street"}) {
        std::string n = name;
        EXPECT_LT(firstIndex(n + ".awake"), firstIndex(n + ".onEnable")) << name;
        EXPECT_LT(firstIndex(n + ".start"), firstIndex(n + ".update")) << name;
    }
    EXPECT_EQ(count("Hidden.awake"), 0) << "an object hidden in the scene stays asleep";

    // Showing it does the late waking at once, inside the call; only start waits for the next
    // frame.
    hidden.setActive(true);
    EXPECT_EQ(count("Hidden.awake"), 1);
    EXPECT_EQ(count("Hidden.onEnable"), 1);
    EXPECT_EQ(count("Hidden.start"), 0);
    frames(1);
    EXPECT_LT(firstIndex("Hidden.start"), firstIndex("Hidden.update"));
}

// A copy made during any part of a frame wakes at once and starts on the next frame, before
// any of its own frame or physics-step calls.
class CopyMadeDuring : public Lifecycle, public ::testing::WithParamInterface<const char*> {};

TEST_P(CopyMadeDuring, WakesAtOnceAndStartsOnTheNextFrame) {
    const std::string_view when = GetParam();
    Object& crate = world.create("Crate", nullptr, /*isTemplate=*/true);
    long crateStartFrame = -1;
    // A template never starts, so only its copy, which carries this action along, can set
    // crateStartFrame.
    crate.addComponent<Probe>().action = [&](Probe&, std::string_view call) {
        if (call == "start") crateStartFrame = time::frameCount();
    };
    // Several components start in the same frame as the one that makes the copy.
    for (const char* name : {"A", "B", "C"})
        createObject(name).addComponent<Probe>();
    long copyFrame = -1;
    bool wokeAtOnce = false;
    createObject("Spawner").addComponent<Probe>().action = [&](Probe&, std::string_view call) {
        // Without the second condition the spawner would make another copy in each later frame,
        // and the counts of exactly 1 would fail.
        if (call != when || copyFrame >= 0) return;
        copyFrame = time::frameCount();
        instantiate(crate);
        // Noted here, before the spawner's own call returns; a check after the frame could not
        // tell waking at once from waking later in the same frame.
        wokeAtOnce = count("Crate.awake") == 1 && count("Crate.onEnable") == 1;
    };

    frames(4, kLongFrame);

    // Still -1 if the spawner never got the call under test, for example because the name is
    // misspelled in the list below.
    ASSERT_GE(copyFrame, 1);
    EXPECT_TRUE(wokeAtOnce);
    EXPECT_EQ(crateStartFrame, copyFrame + 1);
    EXPECT_EQ(count("Crate.start"), 1);
    // The count is checked before the order, so that an order is not taken from a call that never
    // came.
    for (const char* call : {".update", ".fixedUpdate", ".lateUpdate"}) {
        std::string line = std::string("Crate") + call;
        EXPECT_GT(count(line), 0) << line;
        EXPECT_LT(firstIndex("Crate.start"), firstIndex(line)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, CopyMadeDuring,
                         ::testing::Values("start", "fixedUpdate", "update", "lateUpdate"));

TEST_F(Lifecycle, TemplateNeverWakes) {
    Object& crate = world.create("Crate", nullptr, /*isTemplate=*/true);
    crate.addComponent<Probe>();
    // The child is made as a template too and has its own probe, so the silence is checked for the
    // whole tree.
    world.create("Lid", &crate, true).addComponent<Probe>();
    frames(3, kLongFrame);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Lifecycle, SwitchedOffComponentGetsNoFrameOrPhysicsCalls) {
    Object& a = createObject("A");
    Probe& probe = a.addComponent<Probe>();
    frames(2, kLongFrame);
    probe.setEnabled(false);
    EXPECT_EQ(journal().back(), "A.onDisable");
    EXPECT_FALSE(probe.isActiveAndEnabled());

    journal().clear();
    frames(3, kLongFrame);
    // Hiding and showing the object would normally bring onDisable and onEnable. A component that
    // is itself off was already disabled, so it hears neither.
    a.setActive(false);
    a.setActive(true);
    EXPECT_TRUE(journal().empty()) << "no frame calls and no enable or disable while off";

    probe.setEnabled(true);
    EXPECT_EQ(journal(), Lines{"A.onEnable"});
    frames(2, kLongFrame);
    EXPECT_EQ(count("A.start"), 0) << "start comes once in a component's life";
    EXPECT_EQ(count("A.update"), 2);
    EXPECT_EQ(count("A.lateUpdate"), 2);
    // A lower bound only, as a long frame may hold more than one physics step, while update and
    // lateUpdate come exactly once a frame.
    EXPECT_GE(count("A.fixedUpdate"), 2);
}

TEST_F(Lifecycle, ComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOn) {
    Probe& probe = createObject("A").addComponent<Probe>();
    // Switched off after waking but before any frame, so its start is still owed. It is kept for
    // the first frame in which the component is on.
    probe.setEnabled(false);
    frames(2);
    EXPECT_EQ(journal(), (Lines{"A.awake", "A.onEnable", "A.onDisable"}));

    probe.setEnabled(true);
    frames(1);
    EXPECT_EQ(count("A.start"), 1);
    EXPECT_LT(firstIndex("A.start"), firstIndex("A.update"));
}

TEST_F(Lifecycle, HidingDisablesTheSubtreeAndShowingEnablesItWithoutWakingAgain) {
    Object& parent = createObject("Parent");
    parent.addComponent<Probe>();
    Object& child = createObject("Child", &parent);
    child.addComponent<Probe>();
    frames(2);

    journal().clear();
    parent.setActive(false);
    EXPECT_EQ(journal(), (Lines{"Parent.onDisable", "Child.onDisable"}));
    // The child keeps its own setting; only the state derived from its parents changes. That is
    // why showing the parent brings it back without touching the child.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    frames(2, kLongFrame);
    EXPECT_EQ(journal().size(), 2u) << "a hidden subtree gets no frame calls";

    journal().clear();
    parent.setActive(true);
    // The parent comes before the child both ways; enabling does not reverse the order of
    // disabling.
    EXPECT_EQ(journal(), (Lines{"Parent.onEnable", "Child.onEnable"}));
    frames(1);
    EXPECT_EQ(count("Child.awake") + count("Child.start"), 0);
    EXPECT_EQ(count("Child.update"), 1);
}

struct Shelf : Component {
    static constexpr const char* kTypeName = "TestLifecycleShelf";
    // Named apart from a probe's "update", so on Third, which has both, it is clear which
    // component was called.
    void update() { journal().push_back(object().name() + ".shelfUpdate"); }
};

TEST_F(Lifecycle, ComponentSwitchedOffDuringAPassIsNotCalledLaterInIt) {
    Probe& first = createObject("First").addComponent<Probe>();
    Shelf& shelf = createObject("Second").addComponent<Shelf>();
    Object& third = createObject("Third");
    third.addComponent<Shelf>();
    third.addComponent<Probe>();
    // Lets the starts and first updates pass before the action is set, so that only one frame's
    // lines are left to compare.
    frames(1);
    first.action = [&](Probe&, std::string_view call) {
        if (call != "update") return;
        // Two ways to go off in mid-pass: the component itself and its whole object. First was
        // made first, so its update runs while the others are still waiting for theirs.
        shelf.setEnabled(false);
        third.setActive(false);
    };
    journal().clear();
    frames(1, 0.001f);  // too short for a physics step
    // Neither shelfUpdate nor Third.update may appear. Third.onDisable stands between First's
    // calls because hiding reports at once, inside First's update.
    EXPECT_EQ(journal(), (Lines{"First.update", "Third.onDisable", "First.lateUpdate"}));
}

// One component that notes each kind of call of a frame.
struct Sequence : Component {
    static constexpr const char* kTypeName = "TestSequence";
    void start() { startRoutine(everyFrame()); }
    void fixedUpdate() { journal().push_back("fixedUpdate"); }
    void update() {
        journal().push_back("update");
        // A delay of 0 asked for in update falls due in the same frame: after the routines and
        // before lateUpdate.
        invoke("Scheduled", 0);
    }
    void lateUpdate() { journal().push_back("lateUpdate"); }
    void scheduled() { journal().push_back("scheduled"); }
    Routine everyFrame() {
        while (true) {
            // Waits before its first line, so start itself notes nothing and each later frame adds
            // exactly one "routine".
            co_await wait::frame();
            journal().push_back("routine");
        }
    }
    // invoke finds operations by this registered name, so without it "Scheduled" could not be
    // called.
    static void reflect(Reflect<Sequence>& r) { r.op<&Sequence::scheduled>("Scheduled"); }
};

TEST_F(Lifecycle, FrameCallsComeInFrameOrder) {
    createObject("S").addComponent<Sequence>();
    // The first frame, which includes start, is thrown away. A frame as long as one fixed step
    // gives one fixedUpdate, so the whole journal can be compared.
    frames(1, time::kFixedDeltaTime);
    journal().clear();
    frames(1, time::kFixedDeltaTime);
    EXPECT_EQ(journal(), (Lines{"fixedUpdate", "update", "routine", "scheduled", "lateUpdate"}));
}

}  // namespace

// Deferred removal: the object lasts its frame, then it and its subtree go and refs read null.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "probe.h"

using namespace engine;
using core_test::count;
using core_test::journal;
using core_test::Probe;

namespace {

constexpr float kFrame = 1 / 60.f;

using Removal = core_test::ProbeTest;

TEST_F(Removal, RemovedObjectLastsItsFrameThenItsRefsReadNull) {
    Object& shelf = createObject("Shelf");
    Probe& shelfProbe = shelf.addComponent<Probe>();
    Object& item = createObject("Item", &shelf);
    Probe& itemProbe = item.addComponent<Probe>();
    // Refs are taken while both objects are alive; after the removal frame the checks go through
    // these and the journal, not through the plain references.
    Ref<Object> shelfRef = shelf.ref(), itemRef = item.ref();
    Ref<Probe> itemProbeRef = &itemProbe;
    Ref<Component> shelfProbeRef = &shelfProbe;
    world.frame(kFrame);

    bool aliveInLateUpdate = false;
    // Set after the first frame, so the removal is asked for in the second one. The update call
    // marks the shelf, and lateUpdate of the same frame must find it marked while the child's refs
    // still resolve.
    shelfProbe.action = [&](Probe&, std::string_view call) {
        if (call == "update") destroy(shelf);
        if (call == "lateUpdate") aliveInLateUpdate = itemRef && itemProbeRef && shelf.isRemoved();
    };
    // Drops the first frame's lines, so the counts below cover only the frame of the removal.
    journal().clear();
    world.frame(kFrame);

    EXPECT_TRUE(aliveInLateUpdate) << "removal waits for the end of the frame";
    EXPECT_FALSE(shelfRef);
    EXPECT_FALSE(itemRef);
    EXPECT_EQ(itemProbeRef.get(), nullptr);
    EXPECT_EQ(shelfProbeRef.get(), nullptr);
    EXPECT_EQ(count("Shelf.onDisable"), 1);
    EXPECT_EQ(count("Item.onDisable"), 1);
    EXPECT_EQ(count("Shelf.onDestroy"), 1);
    EXPECT_EQ(count("Item.onDestroy"), 1) << "children go with their parent";
    EXPECT_EQ(findByPath("Shelf"), nullptr);
    EXPECT_TRUE(rootObjects().empty());
}

// Removal asked for more than once in a frame, in any order, removes each object once.
struct RemovalOrder {
    const char* name;
    std::vector<const char*> paths;  ///< Removed in this order within one frame.
    bool shelfGoes;
};

class RemovalAskedTwice : public Removal, public ::testing::WithParamInterface<RemovalOrder> {};

TEST_P(RemovalAskedTwice, DestroysEachObjectOnce) {
    Object& shelf = createObject("Shelf");
    shelf.addComponent<Probe>();
    createObject("Item", &shelf).addComponent<Probe>();
    Ref<Object> itemRef = shelf.find("Item")->ref();
    // All paths are resolved before the first destroy call, so a repeated path gives the same
    // pointer twice and the second request reaches an object that is already marked.
    std::vector<Object*> targets;
    for (const char* path : GetParam().paths)
        targets.push_back(findByPath(path));
    for (Object* o : targets)
        destroy(*o);
    world.frame(kFrame);
    // The second frame gives a duplicate request left over from the first a chance to show up as
    // another onDestroy.
    world.frame(kFrame);

    EXPECT_EQ(count("Item.onDestroy"), 1);
    EXPECT_EQ(count("Shelf.onDestroy"), GetParam().shelfGoes ? 1 : 0);
    EXPECT_FALSE(itemRef);
    EXPECT_EQ(findByPath("Shelf") != nullptr, !GetParam().shelfGoes);
    if (!GetParam().shelfGoes) {
        // The shelf outlives its item here, so its child list must have let go of the removed
        // object.
        EXPECT_TRUE(findByPath("Shelf")->children().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RemovalAskedTwice,
    ::testing::Values(RemovalOrder{"ParentThenChild", {"Shelf", "Shelf/Item"}, true},
                      RemovalOrder{"ChildThenParent", {"Shelf/Item", "Shelf"}, true},
                      RemovalOrder{"ParentTwice", {"Shelf", "Shelf"}, true},
                      RemovalOrder{"ChildTwice", {"Shelf/Item", "Shelf/Item"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only components that woke get their destroy call.
struct WakeState {
    const char* name;
    bool showFirst;  ///< Shown (and so woken) before it is hidden and removed.
    int destroyCalls;
};

class RemovedWhileHidden : public Removal, public ::testing::WithParamInterface<WakeState> {};

TEST_P(RemovedWhileHidden, DestroyCallOnlyForComponentsThatWoke) {
    Object& crate = createObject("Crate");
    // Hiding comes before the probe is added, so in the NeverShown case the probe has no moment in
    // which it could wake. In the other case it is added to a visible object and must wake at
    // once, as no frame runs before the object is hidden.
    if (!GetParam().showFirst) crate.setActive(false);
    crate.addComponent<Probe>();
    crate.setActive(false);
    Ref<Object> ref = crate.ref();
    destroy(crate);
    world.frame(kFrame);
    EXPECT_EQ(count("Crate.onDestroy"), GetParam().destroyCalls);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(States, RemovedWhileHidden,
                         ::testing::Values(WakeState{"WokeThenHidden", true, 1},
                                           WakeState{"NeverShown", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Removal, ObjectRemovedByADestroyCallGoesInTheSameFrame) {
    Object& till = createObject("Till");
    // The receipt is a root of its own, not a child of the till, so only the nested destroy call
    // can remove it. That call comes while the frame's removals are already under way, and the
    // single frame below must still carry it out.
    Ref<Object> receipt = createObject("Receipt").ref();
    till.addComponent<Probe>().action = [&](Probe&, std::string_view call) {
        if (call == "onDestroy") destroy(*receipt);
    };
    destroy(till);
    world.frame(kFrame);
    EXPECT_FALSE(receipt);
    EXPECT_TRUE(rootObjects().empty());
}

TEST_F(Removal, DelayedRemovalWaitsItsGameTimeShownOrHidden) {
    Ref<Object> crate = createObject("Crate").ref();
    Ref<Object> now = createObject("Now").ref();
    Ref<Object> earlier = createObject("Earlier").ref();
    // The probe is added while the crate is still visible, so it wakes and its onDestroy can be
    // counted later.
    crate->addComponent<Probe>();
    destroy(*crate, 1);
    destroy(*now, 0);
    destroy(*earlier, 0.5f);
    crate->setActive(false);  // hidden: the removal still comes
    destroy(*earlier);        // gone another way first: its timed removal is dropped
    world.frame(kFrame);
    EXPECT_FALSE(now) << "no delay: at the end of this frame";
    EXPECT_FALSE(earlier);
    // Only 1/60 s of the crate's one second has passed.
    EXPECT_TRUE(crate);
    const double start = time::time();
    // The limit of two more seconds ends the loop if the removal does not come, so the test fails
    // instead of hanging.
    while (crate && time::time() < start + 2)
        world.frame(kFrame);
    EXPECT_FALSE(crate);
    EXPECT_GE(time::time(), 1 - 1e-6) << "not before 1 s of game time";
    // Sixty frames of 1/60 s add up to 1 s, but rounding may leave the sum just short and push the
    // removal to frame 61, at one frame past 1 s. The limit of one and a half frames allows that
    // and rules out frame 62.
    EXPECT_LT(time::time(), 1 + 1.5 * kFrame) << "in the first frame that reaches it";
    EXPECT_EQ(count("Crate.onDestroy"), 1);
}

// A plain TEST with its own world, because the ProbeTest destructor drops the actions before its
// world ends and the onDestroy calls would then make nothing.
TEST(RemovalAtTheEnd, DestroyCallThatMakesObjectsIsSafeWhenTheWorldEnds) {
    // Declared outside the world's block, since the actions write to it while the world is being
    // destroyed.
    int made = 0;
    {
        World world;
        for (const char* name : {"A", "B", "C"})
            createObject(name).addComponent<Probe>().action = [&](Probe&, std::string_view call) {
                if (call != "onDestroy") return;
                // The new probe has no action, so its own end makes no further objects and the
                // count stops at one for each of A, B and C.
                createObject("Smoke").addComponent<Probe>();
                ++made;
            };
        world.frame(kFrame);
    }
    EXPECT_EQ(made, 3);
}

TEST_F(Removal, StaleRefStaysNullWhenItsSlotIsReused) {
    Object& old = createObject("Old");
    Ref<Object> oldRef = old.ref();
    Ref<Probe> oldProbe = &old.addComponent<Probe>();
    destroy(old);
    world.frame(kFrame);

    std::vector<Ref<Object>> fresh;
    bool reused = false;
    // Several objects are made because the freed slot need not be the first one handed out again.
    for (int i = 0; i < 4; ++i) {
        Object& o = createObject("New");
        o.addComponent<Probe>();
        fresh.push_back(o.ref());
        reused = reused || o.handle().index == oldRef.handle().index;
    }
    // Without a reused slot the null checks below would prove little: the point is that the old
    // ref has the same index as a live object and still must not resolve to it.
    ASSERT_TRUE(reused) << "the test needs a reused slot";
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldProbe);
    for (auto& ref : fresh)
        EXPECT_EQ(ref->name(), "New");
}

}  // namespace

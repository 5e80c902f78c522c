// Transforms: world values through parents, keeping the world pose on reparenting, look-at,
// and Euler angles in degrees.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    // Compares by distance, since rotations leave small rounding errors that an exact comparison
    // would trip over.
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class Transforms : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and createObject takes no world
    // argument, so the world must come first; the shelf must precede the jar, which needs it as
    // parent.
    World world;
    Object& shelf = createObject("Shelf");
    Object& jar = createObject("Jar", &shelf);
};

TEST_F(Transforms, ChildWorldPoseGoesThroughItsParent) {
    shelf.transform().setLocalPosition({10, 0, 0});
    shelf.transform().setLocalEulerAngles({0, 90, 0});
    shelf.transform().setLocalScale({2, 2, 2});
    jar.transform().setLocalPosition({1, 0, 0});

    // A quarter turn of yaw takes forward (+Z) to right (+X) and right to back (-Z).
    expectNear(shelf.transform().forward(), kRight, "parent forward");
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the
    // quarter turn takes it to (0, 0, -2), and the shelf's position makes it (10, 0, -2).
    expectNear(jar.transform().position(), {10, 0, -2}, "child position");
    expectNear(jar.transform().lossyScale(), {2, 2, 2}, "child scale");
    expectNear(jar.transform().inverseTransformPoint(jar.transform().position()), {0, 0, 0},
               "own origin");

    jar.transform().setPosition({10, 5, 0});
    // The same steps undone: (10, 5, 0) less the shelf's position is (0, 5, 0), the yaw leaves Y
    // alone, and halving gives 2.5.
    expectNear(jar.transform().localPosition(), {0, 2.5f, 0}, "local after a world move");
    expectNear(jar.transform().position(), {10, 5, 0}, "world after a world move");
}

struct Reparent {
    const char* name;
    bool keepWorldPosition;
    Vec3 worldAfter;
};

class Reparenting : public Transforms, public ::testing::WithParamInterface<Reparent> {};

TEST_P(Reparenting, KeepsTheWorldPoseOnlyWhenAsked) {
    shelf.transform().setLocalPosition({0, 1, 0});
    Object& counter = createObject("Counter");
    counter.transform().setLocalPosition({5, 0, 0});
    counter.transform().setLocalEulerAngles({0, 180, 0});
    jar.transform().setLocalPosition({1, 0, 0});  // at (1, 1, 0)

    jar.setParent(&counter, GetParam().keepWorldPosition);
    EXPECT_EQ(jar.parent(), &counter);
    // The old parent must drop the jar from its child list, or the jar would hang under two
    // parents.
    EXPECT_EQ(shelf.children().size(), 0u);
    expectNear(jar.transform().position(), GetParam().worldAfter, "world after");
}

INSTANTIATE_TEST_SUITE_P(Ways, Reparenting,
                         ::testing::Values(Reparent{"KeepWorld", true, {1, 1, 0}},
                                           // local (1,0,0) under a half turn at (5,0,0)
                                           Reparent{"KeepLocal", false, {4, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Such a move would close a loop in the hierarchy, and a walk up the parents would not end. The
// call must leave both links as they were.
TEST_F(Transforms, CannotBeParentedUnderItsOwnChild) {
    shelf.setParent(&jar);
    EXPECT_EQ(shelf.parent(), nullptr);
    EXPECT_EQ(jar.parent(), &shelf);
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
    // The turned parent makes the test stricter: a look-at that stored the world rotation as the
    // local one would be 45 degrees off.
    shelf.transform().setLocalEulerAngles({0, 45, 0});
    jar.transform().setLocalPosition({0, 0, 1});
    // The targets lie level, behind and slightly above, and steeply below. None is straight up or
    // down from the jar, so an upright pose exists for each. The jar is not reset in between, so
    // each call must give its result regardless of the previous one.
    for (Vec3 target : {Vec3(3, 0, 4), Vec3(-2, 1, -2), Vec3(0, -5, 0.5f)}) {
        jar.transform().lookAt(target);
        Vec3 expected = glm::normalize(target - jar.transform().position());
        expectNear(jar.transform().forward(), expected, "forward");
        EXPECT_GT(jar.transform().up().y, 0) << "stays upright";
    }
}

TEST_F(Transforms, EulerAnglesReadBackInDegrees) {
    // The angles are already within 0 to 360, so they must come back as given: a pitch of 350, for
    // one, and not the equal turn of -10.
    for (Vec3 degrees : {Vec3(30, 45, 0), Vec3(0, 270, 10), Vec3(350, 0, 0)}) {
        jar.transform().setLocalEulerAngles(degrees);
        expectNear(jar.transform().localEulerAngles(), degrees, "euler");
    }
    jar.transform().setLocalEulerAngles({0, -90, 0});
    expectNear(jar.transform().localEulerAngles(), {0, 270, 0}, "wrapped into 0..360");
}

TEST_F(Transforms, ReparentingUnderAHiddenParentHidesAndMovingOutShows) {
    Object& box = createObject("Box");
    box.setActive(false);
    // Only the parent changes here; the jar's own active flag is not touched, which is why moving
    // it out is enough to show it again.
    jar.setParent(&box);
    EXPECT_FALSE(jar.activeInHierarchy());
    jar.setParent(nullptr);
    EXPECT_TRUE(jar.activeInHierarchy());
    // The jar comes last although it was created before the box: it joins the end of the root list
    // when it loses its parent.
    EXPECT_EQ(rootObjects(), (std::vector<Object*>{&shelf, &box, &jar}));
}

}  // namespace

// Copies of templates and objects: deep, with references inside the original moved to the copy.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

// Builds a crate whose Linker holds references of several kinds, copies it with instantiate, and
// checks where each reference of the copy points. A reference to something inside the crate must
// lead to its counterpart in the copy, and one to the street outside must stay as it was. The same
// test runs on a template, which is asleep, and on an ordinary scene object, which is awake. Part
// and Linker note when they wake, which shows that copies wake in both cases and that they are
// placed first.
struct Part : Component {
    static constexpr const char* kTypeName = "TestCopyPart";
    int weight = 0;
    bool woke = false;
    void awake() { woke = true; }
    static void reflect(Reflect<Part>& r) { r.field<&Part::weight>("weight"); }
};

struct Linker : Component {
    static constexpr const char* kTypeName = "TestCopyLinker";
    Ref<Object> self, child, outside;
    Ref<Part> part;
    std::vector<Ref<Object>> list;
    Event onUse;
    // Starts as (-1, -1, -1), a position no test here uses, so a Linker that never woke cannot
    // pass for one that woke in place.
    Vec3 positionAtWake{-1};
    void awake() { positionAtWake = transform().position(); }
    // positionAtWake is not listed, as it is a result noted by awake and not a setting of the
    // component.
    static void reflect(Reflect<Linker>& r) {
        r.field<&Linker::self>("self").field<&Linker::child>("child");
        r.field<&Linker::outside>("outside").field<&Linker::part>("part");
        r.field<&Linker::list>("list").field<&Linker::onUse>("onUse");
    }
};

/// A crate with a lid; the crate's linker points at itself, the lid, the lid's part and an
/// object outside the crate.
struct Crate {
    Object* root;
    Object* lid;
    Linker* linker;
};

// Only the way the objects are made differs. Both are filled alike, so a difference between the
// two runs comes from the template flag. The lid is offset by 1 in y and the part weighs 7, values
// that differ from the defaults and so prove they were copied.
Crate makeCrate(World& world, bool asTemplate, Object& outside) {
    Object& root = asTemplate ? world.create("Crate", nullptr, true) : createObject("Crate");
    Object& lid = asTemplate ? world.create("Lid", &root, true) : createObject("Lid", &root);
    lid.transform().setLocalPosition({0, 1, 0});
    Part& part = lid.addComponent<Part>();
    part.weight = 7;
    Linker& linker = root.addComponent<Linker>();
    linker.self = root.ref();
    linker.child = lid.ref();
    linker.outside = outside.ref();
    linker.part = &part;
    linker.list = {lid.ref(), outside.ref()};
    // Raising onUse switches its target, the lid, off. The target is one more reference that a
    // copy has to move.
    linker.onUse.calls.push_back({lid.ref(), nullptr, findObjectOperation("SetActive"), false});
    return {&root, &lid, &linker};
}

class CopyOf : public ::testing::TestWithParam<bool> {
protected:
    // The world must be declared before `outside`: members are built in order, and createObject
    // needs a world to put the street in.
    World world;
    Object& outside = createObject("Street");
};

TEST_P(CopyOf, PointsItsOwnReferencesIntoTheCopyAndLeavesOthers) {
    const bool asTemplate = GetParam();
    Crate original = makeCrate(world, asTemplate, outside);

    Object& copy = instantiate(*original.root);
    Linker* linker = copy.getComponent<Linker>();
    Object* lid = copy.find("Lid");
    ASSERT_NE(linker, nullptr);
    ASSERT_NE(lid, nullptr);
    // Must hold before the checks below mean anything: if the copy shared the original's lid,
    // "points at the copy's lid" would be true of the original too.
    ASSERT_NE(lid, original.lid);
    Part* part = lid->getComponent<Part>();
    ASSERT_NE(part, nullptr);

    EXPECT_EQ(linker->self.get(), &copy);
    EXPECT_EQ(linker->child.get(), lid);
    EXPECT_EQ(linker->part.get(), part);
    EXPECT_EQ(linker->outside.get(), &outside) << "a reference out of the original stays";
    ASSERT_EQ(linker->list.size(), 2u);
    EXPECT_EQ(linker->list[0].get(), lid);
    EXPECT_EQ(linker->list[1].get(), &outside);
    ASSERT_EQ(linker->onUse.calls.size(), 1u);
    EXPECT_EQ(linker->onUse.calls[0].target.get(), lid);
    EXPECT_EQ(part->weight, 7);
    EXPECT_EQ(lid->transform().localPosition(), Vec3(0, 1, 0));

    EXPECT_EQ(original.linker->child.get(), original.lid) << "the original keeps its own";
    EXPECT_EQ(original.linker->self.get(), original.root);
    EXPECT_TRUE(part->woke);
    // Copying must not wake a template; a scene object had woken when it was made.
    EXPECT_EQ(original.lid->getComponent<Part>()->woke, !asTemplate);

    // A second copy from the same original shows that the first one left no references of its own
    // behind in it.
    Object& second = instantiate(*original.root);
    EXPECT_EQ(second.getComponent<Linker>()->child.get(), second.find("Lid"));
    EXPECT_NE(second.find("Lid"), lid);

    linker->onUse.raise();
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_TRUE(original.lid->activeSelf()) << "the copy's event acts on the copy";
}

// The lambda names the two runs, so a failure reads "Template" or "SceneObject" and not /0 or /1.
INSTANTIATE_TEST_SUITE_P(Originals, CopyOf, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Template" : "SceneObject"; });

TEST(Copy, IsPlacedBeforeItWakes) {
    World world;
    Object& shelf = createObject("Shelf");
    shelf.transform().setPosition({10, 0, 0});
    Object& crate = world.create("Crate", nullptr, true);
    crate.addComponent<Linker>();

    // The position is in world space. Below a shelf at (10, 0, 0), a local reading would put the
    // copy at (11, 2, 3) and fail. The quaternion has w first, so this one is no rotation.
    Object& copy = instantiate(crate, {1, 2, 3}, Quat(1, 0, 0, 0), &shelf);
    EXPECT_EQ(copy.parent(), &shelf);
    const Vec3 at = copy.transform().position();
    EXPECT_NEAR(glm::distance(at, Vec3(1, 2, 3)), 0, 1e-5);
    const Vec3 seen = copy.getComponent<Linker>()->positionAtWake;
    EXPECT_NEAR(glm::distance(seen, Vec3(1, 2, 3)), 0, 1e-5) << "awake saw " << seen.x;
}

}  // namespace

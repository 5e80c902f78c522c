// A good scene and its templates: every field kind read, references resolved, templates copied
// with their own references pointing into the copy.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_interface/scenes.h"
#include "scene_fixture.h"

using engine::Object;

namespace {

// Throws instead of returning null, so a wrong path ends the test with that path in the message
// and callers can use the reference unchecked. A test for absence calls findByPath itself.
Object& byPath(const char* path) {
    Object* o = engine::findByPath(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
}

void expectNear(engine::Vec3 v, engine::Vec3 expected) {
    // Each axis gets 1e-4 of slack, since transform values such as the 90 degree turn may come
    // back with float rounding.
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

TEST(SceneLoading, EveryFieldKindReadsItsValue) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    EXPECT_EQ(engine::scenes::activeName(), "shop");
    Object& shop = byPath("Shop");
    const Probe& p = *shop.getComponent<Probe>();

    EXPECT_EQ(p.count, -42);
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.open);
    EXPECT_EQ(p.label, "Front door");
    EXPECT_EQ(p.mood, Mood::Closed);
    EXPECT_EQ(p.moods,
              (std::vector<Mood>{Mood::Busy, Mood::Closed, Mood::Calm}));  // name or number
    EXPECT_EQ(p.size, engine::Vec2(1, 2));
    EXPECT_EQ(p.offset, engine::Vec3(1.5f, -2, 3));
    EXPECT_EQ(p.weights, engine::Vec4(1, 2, 3, 4));
    EXPECT_EQ(p.tint, (engine::Color{0.5f, 0.25f, 1, 1}));  // alpha defaults to opaque
    // Green is byte 128 over 255, about 0.502, written as the division to avoid a rounded decimal.
    EXPECT_EQ(p.hexTint, (engine::Color{1, 128 / 255.0f, 0, 1}));
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int before
    // the minus is applied. The two ends check that the full int range is read.
    EXPECT_EQ(p.counts, (std::vector<int>{1, -2147483647 - 1, 2147483647}));
    EXPECT_EQ(p.price.coins, 5);
    EXPECT_EQ(p.price.discount, 0.5f);
    EXPECT_EQ(p.price.labels, (std::vector<std::string>{"new", "sale"}));
    // Stops the test on a wrong count, as the lines below index into the vector.
    ASSERT_EQ(p.prices.size(), 2u);
    EXPECT_EQ(p.prices[0].coins, 1);
    EXPECT_EQ(p.prices[0].discount, 0);  // unnamed fields keep their defaults
    EXPECT_EQ(p.prices[1].coins, 2);
    EXPECT_EQ(p.prices[1].discount, 0.25f);
    ASSERT_TRUE(p.note);
    EXPECT_EQ(p.note.path, "notes/welcome.txt");
    EXPECT_EQ(p.note->text, "Welcome in.\n");

    // References: by path (with a child index), by id, to a component, null in an array.
    EXPECT_EQ(p.target.get(), &byPath("Shop/Shelf/B"));
    EXPECT_EQ(p.recorder.get(), byPath("Shop/Till").getComponent<Recorder>());
    ASSERT_EQ(p.targets.size(), 4u);
    EXPECT_EQ(p.targets[0].get(), &shop);
    EXPECT_EQ(p.targets[1].get(), &byPath("Shop/Till"));
    // A null entry keeps its slot: the list has four elements and Shelf/A stays at index 3.
    EXPECT_EQ(p.targets[2].get(), nullptr);
    EXPECT_EQ(p.targets[3].get(), &byPath("Shop/Shelf/A"));

    const Probe& side = *byPath("Side").getComponent<Probe>();
    EXPECT_EQ(side.tint, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(side.hexTint, (engine::Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(side.target.get(), &byPath("Crate 1/Lid"));  // into a template copy of this file
}

TEST(SceneLoading, ObjectsGetNameTagActivityAndTransform) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    Object& shop = byPath("Shop");
    EXPECT_EQ(shop.tag(), "Respawn");
    EXPECT_EQ(byPath("Shop/Shelf").tag(), "Untagged");
    expectNear(shop.transform().localPosition(), {1, 2, 3});
    expectNear(shop.transform().localEulerAngles(), {0, 90, 0});
    expectNear(shop.transform().localScale(), {2, 2, 2});
    EXPECT_TRUE(shop.activeInHierarchy());
    Object& till = byPath("Shop/Till");
    EXPECT_FALSE(till.activeSelf());
    // A hidden object and a disabled component are separate flags, so each is checked by itself.
    EXPECT_FALSE(till.getComponent<Recorder>()->enabled());
    EXPECT_TRUE(shop.getComponent<Probe>()->enabled());
    std::vector<std::string> roots;
    for (Object* r : engine::rootObjects())
        roots.push_back(r->name());
    // Order matters here: the template copy stands among the roots in its place between Shop and
    // Side.
    EXPECT_EQ(roots, (std::vector<std::string>{"Shop", "Crate 1", "Side"}));
    // Shop's and the crate copy's counters woke; the hidden till's did not.
    EXPECT_EQ(Counter::awakes, 2);
}

TEST(SceneLoading, TemplateInstancedInTheSceneIsACopyWithItsOwnReferences) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    Object& copy = byPath("Crate 1");
    const Object* tmpl = engine::loadTemplate("crate");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_FALSE(copy.isTemplate());
    expectNear(copy.transform().localPosition(), {5, 0, 0});

    Probe& p = *copy.getComponent<Probe>();
    Object& lid = byPath("Crate 1/Lid");
    EXPECT_EQ(p.label, "first");  // set by the scene over the template's value
    EXPECT_EQ(p.target.get(), &lid);
    EXPECT_EQ(p.recorder.get(), lid.getComponent<Recorder>());
    // A list set by the scene replaces the template's instead of adding to it: a plain copy has
    // two entries (see the next test), this one has a single entry, and it points outside the copy
    // at Shop.
    ASSERT_EQ(p.targets.size(), 1u);
    EXPECT_EQ(p.targets[0].get(), &byPath("Shop"));

    p.onUse.raise();
    // Just the Point call is recorded; lid being inactive leaves no entry, so it is checked on the
    // object.
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Lid:Point Crate 1"}));
    EXPECT_FALSE(lid.activeSelf());
    EXPECT_TRUE(tmpl->find("Lid")->activeSelf());  // the template itself is untouched
}

TEST(SceneLoading, TemplateNamedByAFieldInstantiatesWithRemappedReferences) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    const Object* tmpl = byPath("Shop").getComponent<Probe>()->spawn.get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_EQ(tmpl, engine::loadTemplate("crate"));  // loaded once, shared

    // Loading the scene has already woken counters, so the two copies are measured as a difference
    // from here.
    int awakes = Counter::awakes;
    Object& a = engine::instantiate(*tmpl);
    Object& b = engine::instantiate(*tmpl);
    EXPECT_EQ(Counter::awakes, awakes + 2);  // a copy wakes at once

    // Two copies are compared so that a reference leading into the other copy, or back into the
    // template, would show.
    for (Object* copy : {&a, &b}) {
        const Probe& p = *copy->getComponent<Probe>();
        Object* lid = copy->find("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(p.label, "crate");
        EXPECT_EQ(p.target.get(), lid);
        EXPECT_EQ(p.recorder.get(), lid->getComponent<Recorder>());
        ASSERT_EQ(p.targets.size(), 2u);
        EXPECT_EQ(p.targets[0].get(), copy);
        EXPECT_EQ(p.targets[1].get(), lid);
        ASSERT_EQ(p.onUse.calls.size(), 2u);
        EXPECT_EQ(p.onUse.calls[0].target.get(), lid);
        // References inside event arguments are remapped as fields are: the argument is this
        // copy's root, not the template's. std::get throws if the argument holds another kind of
        // value.
        EXPECT_EQ(std::get<engine::Ref<Object>>(p.onUse.calls[0].argument).get(), copy);
        EXPECT_EQ(p.onUse.calls[1].target.get(), lid);
    }
    EXPECT_NE(&a, &b);
}

TEST(SceneLoading, LoadingAnotherSceneReplacesTheFirst) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("shop"));
    Object* till = &byPath("Shop/Till");
    // A raw pointer cannot tell that its object is gone, so after the second load only the Ref is
    // asked.
    engine::Ref<Object> tillRef(till);
    ASSERT_TRUE(t.world.loadSceneNow("plain"));
    EXPECT_EQ(engine::scenes::activeName(), "plain");
    EXPECT_EQ(engine::findByPath("Shop"), nullptr);
    EXPECT_EQ(tillRef.get(), nullptr);
    EXPECT_NE(engine::findByPath("Floor"), nullptr);
    // The answer does not depend on what is loaded: shop was replaced above and still exists as a
    // scene.
    EXPECT_TRUE(engine::scenes::exists("shop"));
    EXPECT_FALSE(engine::scenes::exists("nowhere"));
}

}  // namespace

// Objects that outlive scene changes, made from their templates by the first scene that needs
// them and by no later one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_interface/scenes.h"
#include "scene_fixture.h"

namespace {

// Counts the roots of that name, which a lookup by path cannot do: it would give back one object
// even if a second copy existed.
long rootsNamed(const std::string& name) {
    auto roots = engine::rootObjects();
    return std::count_if(roots.begin(), roots.end(),
                         [&](engine::Object* o) { return o->name() == name; });
}

TEST(PersistentObjects, AreMadeOnceByTheFirstSceneThatNeedsThemAndOutliveTheRest) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("needs_service"));
    engine::Object* service = engine::findByPath("Service");
    ASSERT_NE(service, nullptr);
    // Taken before the scene changes, so that it can tell afterwards whether this very object
    // survived them.
    engine::Ref<engine::Object> kept = service->ref();
    EXPECT_EQ(Counter::awakes, 1);

    ASSERT_TRUE(t.world.loadSceneNow("plain"));  // needs none, and wakes a counter of its own
    ASSERT_TRUE(t.world.loadSceneNow("needs_service"));
    EXPECT_TRUE(kept);
    EXPECT_EQ(rootsNamed("Service"), 1);
    // One wake is the service's and one is that of the counter in "plain". A second copy of the
    // service would make it three.
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_EQ(&engine::keptCopyOf(*engine::loadTemplate("service")), kept.get());
}

TEST(PersistentObjects, ACopyKeptBeforeTheSceneCountsAndAListedNonTemplateIsAnError) {
    TestWorld t;
    engine::Object& early = engine::instantiate(*engine::loadTemplate("service"));
    // The copy is made by hand and kept before any scene asks for it, and the load must then take
    // it as the one needed.
    engine::keepAcrossLoads(early);
    ASSERT_TRUE(t.world.loadSceneNow("needs_service"));
    EXPECT_EQ(rootsNamed("Service"), 1);
    EXPECT_EQ(engine::findByPath("Service"), &early);

    LogCapture log;
    // A bad entry in the list is logged but does not refuse the scene, so the load succeeds and
    // its root is there.
    ASSERT_TRUE(t.world.loadSceneNow("lists_no_template"));
    ASSERT_EQ(log.errors().size(), 2u) << log.all();
    EXPECT_TRUE(log.has({"'Persistent'", "lists a persistent object that is no template"}));
    EXPECT_EQ(rootsNamed("Room"), 1);
}

}  // namespace

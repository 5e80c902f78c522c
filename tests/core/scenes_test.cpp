// Replacing the loaded scene (now, at the end of a frame, or over frames), objects kept across
// loads, and finding objects by tag and by type.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "probe.h"

using namespace engine;
using core_test::count;
using core_test::firstIndex;
using core_test::journal;
using core_test::Probe;

namespace {

constexpr float kFrame = 1 / 60.f;

/// Builds a scene NAME as one root "NAME" with a probe; the scene "Bad" fails to build.
struct OneRootLoader : World::SceneLoader {
    explicit OneRootLoader(World& w) : world(w) {}
    bool build(const std::string& name, std::vector<Object*>& roots) override {
        // Fails before anything is created, so roots stays empty and no half-built scene is left
        // behind.
        if (name == "Bad") return false;
        // Built dormant because the old scene is still there at this point: the load test expects
        // Street.awake only after Shop.onDestroy.
        Object& root = world.createDormant(name, nullptr);
        root.addComponent<Probe>();
        roots.push_back(&root);
        return true;
    }
    // Must agree with build about which names work.
    bool exists(const std::string& name) const override { return name != "Bad"; }
    const Object* loadTemplate(const std::string&) override { return nullptr; }
    World& world;
};

class Scenes : public core_test::ProbeTest {
protected:
    // The loader has to be in place before the first load. One frame then lets Shop go through its
    // first calls, and clearing the journal leaves each test with only the lines it causes itself.
    Scenes() {
        world.setSceneLoader(std::make_unique<OneRootLoader>(world));
        world.loadSceneNow("Shop");
        frames(1);
        journal().clear();
    }
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    Object& player = createObject("Player");
    player.addComponent<Probe>();
    keepAcrossLoads(player);
    // Made at run time and not marked as kept, so it must go with the old scene although the
    // loader did not build it.
    Ref<Object> local = createObject("Counter").ref();
    Ref<Object> shop = findByPath("Shop")->ref();

    scenes::load("Street");
    EXPECT_EQ(scenes::activeName(), "Shop");
    EXPECT_TRUE(shop) << "the old scene lasts until the end of the frame";
    frames(1);

    EXPECT_EQ(scenes::activeName(), "Street");
    EXPECT_FALSE(shop);
    EXPECT_FALSE(local);
    EXPECT_EQ(count("Shop.onDestroy"), 1);
    // An absent line gets the journal's size as its index, so a missing Shop.onDestroy fails here
    // too.
    EXPECT_LT(firstIndex("Shop.onDestroy"), firstIndex("Street.awake"));
    EXPECT_EQ(count("Player.onDestroy"), 0);
    ASSERT_NE(findByPath("Player"), nullptr);
    ASSERT_NE(findByPath("Street"), nullptr);
    // Street wakes at the end of the first frame, so its start call belongs to this one. The
    // player was there for both frames, hence two updates.
    frames(1);
    EXPECT_EQ(count("Street.start"), 1);
    EXPECT_EQ(count("Player.update"), 2);
}

TEST_F(Scenes, SceneThatFailsToBuildKeepsTheCurrentOne) {
    EXPECT_TRUE(scenes::exists("Street"));
    EXPECT_FALSE(scenes::exists("Bad"));
    scenes::load("Bad");
    // The load is only carried out at the end of a frame, so its failure can have no effect before
    // the first of these.
    frames(2);
    EXPECT_EQ(scenes::activeName(), "Shop");
    EXPECT_NE(findByPath("Shop"), nullptr);
    EXPECT_EQ(count("Shop.onDestroy"), 0);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndSwapsOnceReady) {
    auto load = scenes::loadAsync("Street");
    EXPECT_FALSE(load->done);
    EXPECT_LT(load->progress, 1.0f);
    float lastProgress = load->progress;
    int framesTaken = 0;
    // The cap of ten frames turns a load that never finishes into a failed assertion below instead
    // of a hang.
    while (!load->done && framesTaken < 10) {
        frames(1);
        ++framesTaken;
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
        // Until the load reports done, the old scene must stay the active one, so no frame shows a
        // half-made swap.
        if (!load->done) {
            EXPECT_EQ(scenes::activeName(), "Shop");
        }
    }
    ASSERT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(scenes::activeName(), "Street");
    EXPECT_EQ(findByPath("Shop"), nullptr);
}

TEST_F(Scenes, AsyncLoadThatFailsKeepsTheCurrentScene) {
    auto load = scenes::loadAsync("Bad");
    frames(3);
    EXPECT_TRUE(load->failed);
    // Failure is a separate end state that leaves done false, so code that waits on done has to
    // look at failed as well.
    EXPECT_FALSE(load->done);
    EXPECT_EQ(scenes::activeName(), "Shop");
}

struct Coin : Component {
    static constexpr const char* kTypeName = "TestScenesCoin";
};

TEST_F(Scenes, FindByTagAndTypeSkipHiddenAndRemovedUnlessAsked) {
    Object& shown = createObject("Shown");
    shown.setTag("Coin");
    shown.addComponent<Coin>();
    Object& hidden = createObject("Hidden");
    hidden.setTag("Coin");
    hidden.addComponent<Coin>();
    hidden.setActive(false);
    Object& gone = createObject("Gone");
    gone.setTag("Coin");
    gone.addComponent<Coin>();
    // No frame runs after this, so the object still exists and is merely marked; the searches must
    // skip it by that mark.
    destroy(gone);

    EXPECT_EQ(findWithTag("Coin"), &shown);
    std::vector<Object*> tagged;
    findAllWithTag("Coin", tagged);
    EXPECT_EQ(tagged, std::vector<Object*>{&shown});

    std::vector<Coin*> active, all;
    findObjectsOfType(active);
    findObjectsOfType(all, /*includeInactive=*/true);
    EXPECT_EQ(active, std::vector<Coin*>{shown.getComponent<Coin>()});
    // Asking for inactive ones adds the hidden coin but not the removed one, and the results come
    // in order of creation.
    EXPECT_EQ(all, (std::vector<Coin*>{shown.getComponent<Coin>(), hidden.getComponent<Coin>()}));
    EXPECT_EQ(findObjectOfType<Coin>(), shown.getComponent<Coin>());
    EXPECT_EQ(findByPath("Hidden"), &hidden) << "paths find hidden objects too";
}

}  // namespace

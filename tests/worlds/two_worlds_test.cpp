// Two worlds at once, as a test's world beside a loading scene's: each finds only its own
// modules, and what its components do (through the free functions game code calls) stays in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/live_components.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/input.h"
#include "engine_interface/prefs.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

/// Does in its world what game code does: makes an object and stores a setting when it wakes,
/// and each frame reads the keys and the camera that renders.
struct WorldProbe : Component {
    static constexpr const char* kTypeName = "TestWorldProbe";
    int updates = 0;
    bool heardE = false;
    std::string camera;

    void awake() {
        createObject("MadeBy" + object().name());
        prefs::setInt("Woke" + object().name(), 1);
    }
    void update() {
        ++updates;
        heardE = heardE || input::getKey("E");
        if (Camera* c = Camera::current()) camera = c->object().name();
    }
};

std::unique_ptr<World> makeWorld(const TempFolder& data) {
    registerType<Collider>();
    registerType<Camera>();
    registerType<RectTransform>();
    registerType<Canvas>();
    registerType<WorldProbe>();
    auto world = std::make_unique<World>(WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA});
    world->setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    world->addModule(std::make_unique<InputModule>());
    world->addModule(std::make_unique<PhysicsModule>());
    world->addModule(std::make_unique<UiModule>());
    world->addModule(std::make_unique<PrefsStore>(data.path()));
    return world;
}

Object* rootNamed(const World& world, std::string_view name) {
    for (Object* root : world.roots())
        if (root->name() == name) return root;
    return nullptr;
}

/// The name of the collider a ray straight down at `x` meets in `world`, or "nothing".
std::string below(World& world, float x) {
    RaycastHit hit;
    bool met = world.module<PhysicsModule>()->raycast({x, 5, 0}, {0, -1, 0}, 10, hit,
                                                      physics::kAllLayers, false);
    return met ? hit.collider->object().name() : "nothing";
}

TEST(TwoWorlds, OneLoadsASceneWhileTheOtherRunsAndEachSeesOnlyItsOwn) {
    TempFolder shopData, streetData;
    auto shop = makeWorld(shopData);
    auto street = makeWorld(streetData);  // the newer world: current between frames
    ASSERT_TRUE(street->loadSceneNow("street"));
    input::inject::keyDown("E");  // from outside any frame: the street's input

    auto loading = std::make_shared<scenes::AsyncLoad>();
    shop->requestScene("shop", loading);
    for (int i = 0; i < 10 && !loading->done; ++i) {
        street->frame(kFrame);
        shop->frame(kFrame);
    }
    ASSERT_TRUE(loading->done);
    street->frame(kFrame);
    shop->frame(kFrame);

    // Objects, also those made in a wake, are in the world that woke them.
    for (auto [world, own, other] : {std::tuple{shop.get(), "Shopkeeper", "Passer"},
                                     std::tuple{street.get(), "Passer", "Shopkeeper"}}) {
        SCOPED_TRACE(own);
        EXPECT_NE(rootNamed(*world, own), nullptr);
        EXPECT_NE(rootNamed(*world, std::string("MadeBy") + own), nullptr);
        EXPECT_EQ(rootNamed(*world, other), nullptr);
        EXPECT_EQ(rootNamed(*world, std::string("MadeBy") + other), nullptr);
        const PrefsStore& store = *world->module<PrefsStore>();
        EXPECT_TRUE(store.hasKey(std::string("Woke") + own));
        EXPECT_FALSE(store.hasKey(std::string("Woke") + other));
    }

    // Modules: colliders, cameras and canvases each in their own world's.
    EXPECT_EQ(below(*shop, 0), "Counter");
    EXPECT_EQ(below(*shop, 10), "nothing");
    EXPECT_EQ(below(*street, 10), "Lamp");
    EXPECT_EQ(below(*street, 0), "nothing");
    EXPECT_EQ(render::currentCamera(*shop)->object().name(), "ShopCamera");
    EXPECT_EQ(render::currentCamera(*street)->object().name(), "StreetCamera");
    const UiLayout& shopUi = shop->module<UiModule>()->layout();
    const UiLayout& streetUi = street->module<UiModule>()->layout();
    EXPECT_GE(shopUi.nodeOf(*rootNamed(*shop, "ShopCanvas")), 0);
    EXPECT_EQ(shopUi.nodeOf(*rootNamed(*street, "StreetCanvas")), -1);
    EXPECT_GE(streetUi.nodeOf(*rootNamed(*street, "StreetCanvas")), 0);
    EXPECT_EQ(streetUi.nodeOf(*rootNamed(*shop, "ShopCanvas")), -1);

    // Frames: each probe ran in its own world's, and read that world's keys and camera.
    auto& keeper = *rootNamed(*shop, "Shopkeeper")->getComponent<WorldProbe>();
    auto& passer = *rootNamed(*street, "Passer")->getComponent<WorldProbe>();
    EXPECT_EQ(keeper.updates, 1);  // started in the frame after the load
    EXPECT_EQ(passer.updates, 3);
    EXPECT_FALSE(keeper.heardE);
    EXPECT_TRUE(passer.heardE);
    EXPECT_EQ(keeper.camera, "ShopCamera");
    EXPECT_EQ(passer.camera, "StreetCamera");

    // The older world may go first; the other goes on alone.
    shop.reset();
    EXPECT_EQ(&World::current(), street.get());
    street->frame(kFrame);
    EXPECT_EQ(passer.updates, 4);
}

TEST(TwoWorlds, AnObjectIsNotParentedIntoAnotherWorld) {
    TempFolder shopData, streetData;
    auto shop = makeWorld(shopData);
    auto street = makeWorld(streetData);
    Object& keeper = shop->create("Keeper", nullptr);
    Object& passer = street->create("Passer", nullptr);
    LogCapture log;
    passer.setParent(&keeper);
    EXPECT_EQ(passer.parent(), nullptr);
    EXPECT_TRUE(log.has({"OBJECT: ", "'Passer'", "another world"})) << log.all();
    EXPECT_EQ(rootNamed(*street, "Passer"), &passer);
}

}  // namespace

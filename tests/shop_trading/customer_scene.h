#pragma once
// The customers' test shop (data/scenes/shop.json): both sides' places, place volumes and deal
// volumes, a catalogue of three items, a spawner and an end volume. Customers are put where a
// test wants them instead of walking there: walking is the navigation module's concern.
//
//   buyers at x = 0, sellers at x = 10, along z:
//     first place 2 (its volume and the deal volume around it), second place 4, chair 6
//     (its volume at 7.5, beyond it), seat beside the chair, shop position 10, end volume 20;
//     spawn point at z = -30.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/animation.h"
#include "engine_interface/log.h"
#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/buyer_pos_trigger_handler.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/seller_pos_trigger_handler.h"
#include "shop_trading/shop_trading_types.h"

namespace customer_test {

using namespace engine;

inline void registerTypes() {
    registerType<Collider>();
    registerType<Rigidbody>();
    registerType<NavMeshAgent>();
    registerType<Animator>();
    registerType<Image>();
    registerType<Text>();
    registerShopTradingTypes();
}

/// Where each side's places are (x of the side, z of the place).
inline constexpr float kBuyerX = 0, kSellerX = 10;
inline constexpr float kFirstZ = 2, kSecondZ = 4, kChairZ = 6, kChairVolumeZ = 7.5f, kShopZ = 10,
                       kEndZ = 20;

struct CustomerScene : ::testing::Test {
    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    // Navigation before physics, as the app adds them; there is no nav mesh, so agents only
    // hold their bodies still while tests move them.
    NavigationModule& navigation = world.addModule(std::make_unique<NavigationModule>(""));
    PhysicsModule& physics = world.addModule(std::make_unique<PhysicsModule>());
    animation::AnimationModule& animation =
        world.addModule(std::make_unique<animation::AnimationModule>());
    CustomerSpawnHandler* spawner = nullptr;

    CustomerScene() {
        registerTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    }
    void SetUp() override {
        ASSERT_TRUE(world.loadSceneNow("shop"));
        spawner = CustomerSpawnHandler::instance.get();
        ASSERT_NE(spawner, nullptr);
        ASSERT_TRUE(BuyerPosTriggerHandler::instance && SellerPosTriggerHandler::instance);
        ASSERT_TRUE(BuyAndSellingHandler::instance && BuyAndSellingHandler2::instance);
    }

    /// A customer from its template ("buyer" or "seller") at `at`, started.
    template <class C>
    C& customer(Vec3 at) {
        const char* name = std::is_same_v<C, BuyerAIController> ? "buyer" : "seller";
        const Object* original = loadTemplate(name);
        EXPECT_NE(original, nullptr) << name;
        Object& o = instantiate(*original, at, Quat(1, 0, 0, 0));
        frame();
        return *o.getComponent<C>();
    }
    static float sideX(const QueueCustomer& c) {
        return dynamic_cast<const SellerAIController*>(&c) ? kSellerX : kBuyerX;
    }
    /// Puts the customer at a place of its own side (z as above) and runs two frames, so
    /// that a physics step has seen it there.
    void put(QueueCustomer& c, float z, float dx = 0) {
        c.transform().setPosition({sideX(c) + dx, 0, z});
        nextStep();
    }
    void frame() { world.frame(1.0f / 60); }
    /// Runs frames over at least one physics step.
    void nextStep() {
        frame();
        frame();
    }
    /// Advances by `seconds` of game time in 1/60 s frames.
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }
    static bool timerShown(const QueueCustomer& c) {
        return c.FillImg && c.FillImg->object().parent()->activeSelf();
    }
    static bool walking(const QueueCustomer& c) { return c.anim->getBool("Walk"); }
    /// Replacements the spawner brought: customers of this tag at the spawn point.
    static int spawned(const char* tag) {
        std::vector<Object*> all;
        findAllWithTag(tag, all);
        return int(std::count_if(all.begin(), all.end(),
                                 [](Object* o) { return o->transform().position().z == -30; }));
    }
};

}  // namespace customer_test

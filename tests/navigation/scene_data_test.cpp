// The physics and navigation components as scene data: a shop loaded from JSON bakes its
// mesh at the first physics step, and its customer walks on it.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "test_shop.h"

namespace test_shop {
namespace {

TEST(SceneData, ALoadedShopBakesAtItsFirstStepAndItsCustomerWalksIt) {
    registerType<Collider>();
    registerType<Rigidbody>();
    registerType<NavMeshSurface>();
    registerType<NavMeshAgent>();
    ShopWorld shop;
    shop.world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    ASSERT_TRUE(shop.world.loadSceneNow("nav_shop"));
    EXPECT_FALSE(shop.navigation.mesh().loaded()) << "nothing is baked while the scene is built";
    shop.run(0.05f);
    EXPECT_TRUE(shop.navigation.mesh().loaded());

    Object* buyer = findWithTag("Buyer");
    ASSERT_NE(buyer, nullptr);
    auto* capsule = buyer->getComponent<Collider>();
    EXPECT_EQ(capsule->shape, ColliderShape::Capsule);
    EXPECT_EQ(findByPath("Shop/FirstPlace")->getComponent<Collider>()->layer, 2);
    auto* agent = buyer->getComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed, 2);
    ASSERT_TRUE(agent->setDestination(findByPath("Shop/FirstPlace")->transform().position()));
    shop.run(12);
    Vec3 at = buyer->transform().position();
    EXPECT_LT(glm::length(Vec2(at.x, at.z - 1.5f)), 0.3f);
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    RaycastHit hit;
    EXPECT_TRUE(physics::raycast({0, 1, 4}, {0, 0, -1}, 3, hit));
    EXPECT_EQ(&hit.collider->object(), buyer) << "the trigger in between is passed";
}

}  // namespace
}  // namespace test_shop

/*
 * Loads the "buyer" scene through the real JSON loader and animation module, then steps the world
 * to see that the authored state machine runs. A parameter set on the Animator takes effect in the
 * next frame, and a recorder on the Walk state's object counts the entry and the exit.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/animation.h"
#include "engine_interface/scenes.h"
#include "state_recorder.h"

using namespace engine;

TEST(AnimatorSceneData, AnAuthoredMachineLoadsAndRuns) {
    // Both component types are registered before the load, since the scene's objects carry them.
    registerType<Animator>();
    registerType<StateRecorder>();
    World world(WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA});
    world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    world.addModule(std::make_unique<animation::AnimationModule>());
    ASSERT_TRUE(world.loadSceneNow("buyer"));

    Object* buyer = findByPath("Buyer");
    ASSERT_NE(buyer, nullptr);
    auto* animator = buyer->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->getLayerWeight(1), 0);
    EXPECT_EQ(animator->getInt("AnimInt"), 2);

    animator->setBool("Walk", true);
    world.frame(1.0f / 60);
    EXPECT_EQ(animator->currentState().name, "Walk");
    EXPECT_FLOAT_EQ(animator->currentState().length, 0.8f);
    // Together with the frame above this makes twelve steps of 1/60 s, or 0.2 s.
    for (int i = 0; i < 11; ++i)
        world.frame(1.0f / 60);  // a quarter of the 0.8 s stride
    EXPECT_LT(buyer->find("LeftLeg")->transform().localRotation().x, -0.2f);  // swung forward
    animator->setBool("Walk", false);
    world.frame(1.0f / 60);

    auto* rec = findByPath("Buyer/States/Walk")->getComponent<StateRecorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->count("enter"), 1);
    EXPECT_EQ(rec->count("exit"), 1);
}

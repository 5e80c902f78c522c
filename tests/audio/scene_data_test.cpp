/*
 * Loads a scene from the test data through the JSON loader and checks that its audio sources
 * arrive with their authored values, share one decoded clip and start by themselves where told to.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/audio.h"
#include "engine_interface/scenes.h"

using namespace engine;

TEST(AudioSceneData, AuthoredSourcesLoadTheirClipAndPlayOnAwake) {
    // The type is registered and the audio module added before the scene loads, since its sources
    // are built and start playing during the load.
    registerType<AudioSource>();
    World world(WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA});
    world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    world.addModule(std::make_unique<audio::AudioModule>(true));
    ASSERT_TRUE(world.loadSceneNow("speaker"));

    auto* speaker = findByPath("Speaker")->getComponent<AudioSource>();
    auto* quiet = findByPath("Quiet")->getComponent<AudioSource>();
    ASSERT_TRUE(speaker->clip);
    EXPECT_EQ(speaker->clip.get(), quiet->clip.get());  // one decoded clip for both
    EXPECT_NEAR(speaker->clip->length(), 0.22f, 1e-3);
    EXPECT_EQ(speaker->volume, 0.5f);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(quiet->loop);

    // 14 frames just outlast the 0.22 s clip.
    for (int i = 0; i < 14; ++i)
        world.frame(1.0f / 60);  // 0.233 s
    EXPECT_FALSE(speaker->isPlaying());
}

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/scenes.h"

using namespace engine;

// SDL's dummy output consumes sound like speakers do, so the real device runs on any machine.
TEST(SdlMixerDevice, PlaysConvertedClipsAndEndsThemOnTheFrameClock) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    World world(WorldOptions{.headless = false});
    auto& module = world.addModule(std::make_unique<audio::AudioModule>(false));
    ASSERT_FALSE(module.silent());

    auto& source = createObject("Speaker").addComponent<AudioSource>();
    source.clip = {AudioClip::fromSamples("tone", 22050, 1, std::vector<int16_t>(22050, 4000)), ""};
    source.play();
    source.playOneShot(source.clip);
    ASSERT_NE(source.clip->deviceCopy(), nullptr);  // converted once, shared by both voices
    EXPECT_EQ(Mix_Playing(-1), 2);
    for (int i = 0; i < 61; ++i)
        world.frame(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    world.shutdown();
}

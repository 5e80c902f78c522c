#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

AssetRef<AudioClip> tone() {
    return {AudioClip::fromSamples("tone", 22050, 1, std::vector<int16_t>(22050, 4000)), ""};
}

// The volumes of the SDL_mixer channels that are playing now.
std::multiset<int> playingVolumes() {
    std::multiset<int> volumes;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) volumes.insert(Mix_Volume(c, -1));
    return volumes;
}

}  // namespace

// A headless run plays its clips through SDL_mixer into SDL's dummy driver, muted, and ends
// them by the frame clock: what played is kept the same with or without speakers.
TEST(SdlMixerDevice, HeadlessWorldsPlayIntoTheDummyDriverMutedAndEndOnTheFrameClock) {
    World world;
    auto& module = world.addModule(std::make_unique<audio::AudioModule>(true));
    EXPECT_TRUE(module.silent());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    auto& source = createObject("Speaker").addComponent<AudioSource>();
    source.clip = tone();
    source.play();
    source.playOneShot(source.clip);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(playingVolumes(), (std::multiset<int>{0, 0}));
    for (int i = 0; i < 61; ++i)
        world.frame(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    world.shutdown();
}

// One output serves the process. A windowed world made while a headless one uses the dummy
// output shares it, silent and told so, on channels of its own: its voices sound at their
// volume, the headless world's stay muted, and neither halts the other's. Once no world and no
// clip uses the dummy output, a windowed world opens the output anew for its speakers, and with
// none falls back to the dummy driver, warned.
TEST(SdlOutput, OneOutputAtATimeSharedByWorldsOnChannelsOfTheirOwn) {
    {
        World headless;
        headless.addModule(std::make_unique<audio::AudioModule>(true));
        auto& quiet = createObject("Quiet").addComponent<AudioSource>();
        quiet.clip = tone();

        LogCapture log;
        World windowed(WorldOptions{.headless = false});
        auto& module = windowed.addModule(std::make_unique<audio::AudioModule>(false));
        EXPECT_TRUE(module.silent());
        EXPECT_EQ(log.others(), std::vector<std::string>{
                                    "AUDIO: the sound output is already open on SDL's silent "
                                    "dummy driver; this world's sounds are silent too"});

        auto& loud = createObject("Loud").addComponent<AudioSource>();
        loud.clip = quiet.clip;
        loud.volume = 0.5f;
        quiet.play();
        loud.play();
        EXPECT_EQ(playingVolumes(), (std::multiset<int>{0, MIX_MAX_VOLUME / 2}));
        loud.stop();
        EXPECT_EQ(playingVolumes(), (std::multiset<int>{0})) << "the headless voice plays on";
    }
    LogCapture log;
    {
        World headless;
        headless.addModule(std::make_unique<audio::AudioModule>(true));
    }
    EXPECT_FALSE(log.has({"sound output open"})) << "the output stays open for the process";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");  // no speakers: nothing sounds here
    World windowed(WorldOptions{.headless = false});
    auto& module = windowed.addModule(std::make_unique<audio::AudioModule>(false));
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_TRUE(module.silent());
    EXPECT_TRUE(log.has({"cannot open the sound output", "no-such-driver"})) << log.all();
    EXPECT_TRUE(log.has({"sound output open on SDL's 'dummy' driver (silent)"})) << log.all();
    EXPECT_FALSE(log.has({"already open"})) << log.all();
    auto& speaker = createObject("Speaker").addComponent<AudioSource>();
    speaker.clip = tone();
    speaker.play();
    EXPECT_EQ(playingVolumes(), (std::multiset<int>{MIX_MAX_VOLUME})) << "a windowed world's";
}

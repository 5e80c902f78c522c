/*
 * Checks which buttons make the menu click and how click and event sounds share the mixer. A test
 * makes its buttons first, then the manager, whose first frame hooks the buttons that exist by
 * then; presses and direct calls after that reach its two audio sources. Time moves only through
 * world.frame, so a clip's end is reached by counting frames of a 60th of a second.
 */
#include <gtest/gtest.h>

#include "app_flow/sound_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "game_common/game_settings.h"
#include "tests/support/log_capture.h"

namespace {

using AdsPackage::GameSettings;
using AdsPackage::SoundManager;

// A constant level over the whole clip, seconds * 22050 samples in one channel: 0.2 s gives 4410
// samples.
AdsPackage::Clip tone(const char* name, float seconds) {
    return {engine::AudioClip::fromSamples(name, 22050, 1,
                                           std::vector<int16_t>(size_t(seconds * 22050), 8192)),
            ""};
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Runs after the world and audio members are built, and before a test can make the manager.
    SoundManagerTest() { GameSettings::SetButtonClickSound(tone("click", 0.2f)); }
    // The settings outlive the fixture, so the clip is dropped here, while the world still stands.
    ~SoundManagerTest() override { GameSettings::SetButtonClickSound({}); }

    engine::Button& button(const char* name, bool active = true) {
        auto& o = engine::createObject(name);
        o.setActive(active);
        return o.addComponent<engine::Button>();
    }
    // Call it after making the buttons that should click.
    SoundManager& manager() {
        auto& m = engine::createObject("Sound Manager").addComponent<SoundManager>();
        world.frame(1 / 60.f);  // start: the channels are made and the buttons hooked
        return m;
    }

    engine::World world;
    // Declared after world, because its initializer adds the module to it.
    engine::audio::AudioModule& audio =
        world.addModule(std::make_unique<engine::audio::AudioModule>(true));
};

TEST_F(SoundManagerTest, EveryButtonLoadedAtStartClicksAndLaterOnesDoNot) {
    auto& plain = button("Plain");
    auto& hidden = button("Hidden", false);
    auto& m = manager();
    EXPECT_EQ(SoundManager::Instance.get(), &m);
    ASSERT_TRUE(m.buttonClickAudioSource && m.eventAudioSource);
    EXPECT_FALSE(m.buttonClickAudioSource->playOnAwake || m.buttonClickAudioSource->loop);
    EXPECT_FALSE(m.buttonClickAudioSource->isPlaying());

    ASSERT_TRUE(plain.press());
    EXPECT_TRUE(m.buttonClickAudioSource->isPlaying());

    // 20 frames are 0.33 s.
    for (int i = 0; i < 20; ++i)  // the click (0.2 s) ends
        world.frame(1 / 60.f);
    ASSERT_FALSE(m.buttonClickAudioSource->isPlaying());
    hidden.object().setActive(true);  // hidden at start: hooked all the same
    ASSERT_TRUE(hidden.press());
    EXPECT_TRUE(m.buttonClickAudioSource->isPlaying());

    for (int i = 0; i < 20; ++i)
        world.frame(1 / 60.f);
    auto& later = button("Copied dialog button");
    ASSERT_TRUE(later.press());
    EXPECT_FALSE(m.buttonClickAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, ASecondClickRequestRestartsTheFirst) {
    auto& b = button("Play");
    b.onClick.addListener([] { SoundManager::Instance->playButtonClickSound(); });
    auto& m = manager();
    b.press();  // the handler and the manager's own listener: two requests in one press
    EXPECT_EQ(audio.mixer().playingCount(), 1);
    for (int i = 0; i < 6; ++i)  // 0.1 s into the click
        world.frame(1 / 60.f);
    m.playButtonClickSound();
    // 15 frames in all are 0.25 s since the press, past the 0.2 s clip, but only 0.15 s since the
    // restart.
    for (int i = 0; i < 9; ++i)  // the first click would have ended by now
        world.frame(1 / 60.f);
    EXPECT_TRUE(m.buttonClickAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, AnEmptyClickSoundIsSilentWithoutError) {
    // Replaces the fixture's click before the manager starts.
    GameSettings::SetButtonClickSound({});
    auto& b = button("Mute");
    auto& m = manager();
    LogCapture log;
    ASSERT_TRUE(b.press());
    EXPECT_FALSE(m.buttonClickAudioSource->isPlaying());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundManagerTest, EventSoundsPlayTogether) {
    auto& m = manager();
    m.PlayClip(tone("won", 1));
    m.PlayClip(tone("coins", 1));
    // No frame has passed, so both 1 s clips are at their start; had the second replaced the
    // first, the count would be 1.
    EXPECT_EQ(audio.mixer().playingCount(), 2);
    EXPECT_FALSE(m.buttonClickAudioSource->isPlaying());
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// At the output's rate, so that its level reaches the mixer as it is.
AssetRef<AudioClip> tone(float seconds) {
    return {AudioClip::fromSamples("tone", 44100, 1,
                                   std::vector<int16_t>(size_t(seconds * 44100), 8192)),
            ""};
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { resetVolumes(); }
    void TearDown() override { resetVolumes(); }
    static void resetVolumes() {
        audio::setListenerVolume(1);
        audio::setGroupVolume(AudioGroup::Music, 1);
        audio::setGroupVolume(AudioGroup::Effects, 1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }
    AudioSource& source() {
        auto& s = createObject("Speaker").addComponent<AudioSource>();
        s.clip = tone(1.0f);
        return s;
    }
    float peak(const AudioSource& s) { return module.mixer().peak(&s); }

    World world;
    audio::AudioModule& module = world.addModule(std::make_unique<audio::AudioModule>(true));
};

}  // namespace

TEST_F(AudioSourceTest, AOneSecondClipReportsPlayingForOneSecondThenNot) {
    // Paused games keep real-time sound: the scale must not stretch the clip.
    for (float scale : {1.0f, 0.01f}) {
        SCOPED_TRACE(scale);
        time::setTimeScale(scale);
        AudioSource& s = source();
        s.play();
        frames(59);
        EXPECT_TRUE(s.isPlaying());
        frames(2);
        EXPECT_FALSE(s.isPlaying());
    }
    time::setTimeScale(1);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    AudioSource& s = source();
    s.play();
    frames(30);
    s.play();  // what a coin counter does when its sound ends early
    frames(50);
    EXPECT_TRUE(s.isPlaying());  // 1.33 s after the first start
    frames(11);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(module.mixer().playingCount(), 0);  // the restart did not leave the old voice
}

TEST_F(AudioSourceTest, ASecondOneShotOverlapsTheFirst) {
    AudioSource& s = source();
    s.playOneShot(tone(1.0f));
    frames(30);
    s.playOneShot(tone(1.0f));
    frames(1);
    EXPECT_EQ(module.mixer().playingCount(), 2);
    frames(45);  // 1.27 s: the first one is over, the second is not
    EXPECT_EQ(module.mixer().playingCount(), 1);
    EXPECT_TRUE(s.isPlaying());
    s.stop();  // stops one-shots too, as the click restart relies on
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeZeroMutesAndOneRestores) {
    AudioSource& s = source();
    s.loop = true;
    s.play();
    frames(1);
    const float loud = peak(s);
    EXPECT_NEAR(loud, 0.25f, 1e-3);
    audio::setListenerVolume(0);
    frames(1);
    EXPECT_EQ(peak(s), 0);
    EXPECT_TRUE(s.isPlaying());  // muted, not stopped
    audio::setListenerVolume(1);
    frames(1);
    EXPECT_NEAR(peak(s), loud, 1e-6);
}

// The player's music and effects volumes each scale their own group, under the listener's
// pause mute, and follow a change at once, one-shots included.
TEST_F(AudioSourceTest, EachGroupFollowsItsOwnVolume) {
    AudioSource& music = source();
    music.group = AudioGroup::Music;
    music.loop = true;
    music.play();
    AudioSource& effects = source();
    effects.loop = true;
    effects.play();
    effects.playOneShot(tone(1.0f));
    frames(1);
    EXPECT_NEAR(peak(music), 0.25f, 1e-3);
    audio::setGroupVolume(AudioGroup::Music, 0.4f);
    audio::setGroupVolume(AudioGroup::Effects, 0);
    frames(1);
    EXPECT_NEAR(peak(music), 0.1f, 1e-3);
    EXPECT_EQ(peak(effects), 0);
    EXPECT_TRUE(effects.isPlaying()) << "silenced, not stopped";
    audio::setListenerVolume(0);
    frames(1);
    EXPECT_EQ(peak(music), 0);
    audio::setListenerVolume(1);
    audio::setGroupVolume(AudioGroup::Effects, 1);
    audio::setGroupVolume(AudioGroup::Music, 7);  // held to 0..1
    frames(1);
    EXPECT_NEAR(peak(music), 0.25f, 1e-3);
    EXPECT_NEAR(peak(effects), 0.25f, 1e-3);
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsSoundsAndShowingReplaysPlayOnAwake) {
    Object& o = createObject("Music");
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = tone(1.0f);
    s.playOneShot(tone(1.0f));  // refused on a hidden object
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);  // play on awake
    EXPECT_TRUE(s.isPlaying());
    s.playOneShot(tone(1.0f));
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(module.mixer().playingCount(), 0);

    s.playOnAwake = false;
    o.setActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayLeavesOneShotsAndCopiesLeaveTheOriginal) {
    AudioSource& s = source();
    s.play();
    s.playOneShot(tone(1.0f));
    s.play();
    EXPECT_EQ(module.mixer().playingCount(), 2);  // the restarted clip and the one-shot

    Object& copy = instantiate(s.object());  // plays on awake by itself
    EXPECT_EQ(module.mixer().playingCount(), 3);
    copy.getComponent<AudioSource>()->play();
    copy.getComponent<AudioSource>()->stop();
    EXPECT_EQ(module.mixer().playingCount(), 2);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AnEmptyClipIsSilentWithoutError) {
    AudioSource& s = source();
    s.clip = {};
    s.play();
    s.playOneShot({});
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, RemovedSourcesStopSounding) {
    AudioSource& s = source();
    s.play();
    destroy(s.object());
    frames(1);
    EXPECT_EQ(module.mixer().playingCount(), 0);
}

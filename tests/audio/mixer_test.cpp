#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"

using namespace engine;
using audio::Mixer;

namespace {

constexpr float kFrame = 1.0f / 60;

// A clip of `seconds` holding a constant sample `level`, at the output's rate so that its
// samples reach the mixer as they are (resampling rings at a clip's edges).
std::shared_ptr<AudioClip> tone(float seconds, int16_t level = 16384) {
    return AudioClip::fromSamples("tone", 44100, 1,
                                  std::vector<int16_t>(size_t(seconds * 44100), level));
}

// Records what the mixer asks of its device.
struct RecordingDevice final : audio::AudioDevice {
    int starts = 0, stops = 0;
    std::vector<float> gains;
    void start(int, const AudioClip&, bool, float gain) override {
        ++starts;
        gains.push_back(gain);
    }
    void stop(int) override { ++stops; }
    void setGain(int, float gain) override { gains.push_back(gain); }
};

// Advances `seconds` of real time in frames and returns the frames it took.
int runFor(Mixer& m, float seconds, float listener = 1) {
    int frames = int(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
        m.advance(kFrame, listener);
    return frames;
}

class MixerTest : public ::testing::Test {
protected:
    RecordingDevice device;
    Mixer mixer{device};
    float volume = 1;
    int owner = 0, other = 0;  // their addresses stand for two sources
};

}  // namespace

TEST_F(MixerTest, AOneSecondClipPlaysForOneSecondThenNot) {
    uint32_t v = mixer.start(tone(1.0f), false, true, &owner, &volume, 1);
    ASSERT_NE(v, 0u);
    runFor(mixer, 59 * kFrame);
    EXPECT_TRUE(mixer.isPlaying(v));
    EXPECT_TRUE(mixer.anyPlaying(&owner));
    runFor(mixer, 2 * kFrame);
    EXPECT_FALSE(mixer.isPlaying(v));
    EXPECT_FALSE(mixer.anyPlaying(&owner));
    EXPECT_EQ(device.stops, 1);  // the device hears of the end from the mixer's clock
}

TEST_F(MixerTest, ALoopedClipGoesOnUntilStopped) {
    uint32_t v = mixer.start(tone(0.25f), true, false, &owner, &volume, 1);
    runFor(mixer, 2.0f);
    EXPECT_TRUE(mixer.isPlaying(v));
    EXPECT_GT(mixer.peak(&owner), 0.4f);  // the wrapped window still reads samples
    mixer.stop(v);
    EXPECT_FALSE(mixer.isPlaying(v));
}

TEST_F(MixerTest, OneShotsOfOneOwnerOverlapAndStopTogether) {
    uint32_t first = mixer.start(tone(1.0f), false, true, &owner, &volume, 1);
    runFor(mixer, 0.5f);
    uint32_t second = mixer.start(tone(1.0f), false, true, &owner, &volume, 1);
    uint32_t elsewhere = mixer.start(tone(1.0f), false, true, &other, &volume, 1);
    runFor(mixer, 0.25f);
    EXPECT_TRUE(mixer.isPlaying(first));
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(mixer.playingCount(), 3);
    runFor(mixer, 0.5f);  // 1.25 s: the first has ended, the second sounds on
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_TRUE(mixer.anyPlaying(&owner));
    mixer.stopOwner(&owner);
    EXPECT_FALSE(mixer.isPlaying(second));
    EXPECT_TRUE(mixer.isPlaying(elsewhere));
}

TEST_F(MixerTest, PeakFollowsSourceAndListenerVolume) {
    mixer.start(tone(5.0f, 16384), false, true, &owner, &volume, 0.5f);
    struct Step {
        float volume, listener, peak;
    };
    // tone 0.5 x one-shot scale 0.5 x source volume x listener volume
    for (Step s : {Step{1, 1, 0.25f}, Step{0.5f, 1, 0.125f}, Step{1, 0, 0}, Step{1, 1, 0.25f},
                   Step{3, 1, 0.25f} /* volumes clamp to 1 */}) {
        volume = s.volume;
        mixer.advance(kFrame, s.listener);
        EXPECT_NEAR(mixer.peak(&owner), s.peak, 1e-4) << s.volume << " " << s.listener;
        EXPECT_TRUE(mixer.anyPlaying(&owner));  // muted sounds keep their time
    }
    EXPECT_EQ(device.gains.back(), 0.5f);  // what the device was last told
    EXPECT_EQ(mixer.peak(&other), 0);
}

TEST_F(MixerTest, TheLongestSoundingOneShotGivesWayWhenAllVoicesSound) {
    uint32_t music = mixer.start(tone(0.1f), true, false, &other, &volume, 1);
    std::vector<uint32_t> shots;
    for (int i = 1; i < Mixer::kVoices; ++i) {
        shots.push_back(mixer.start(tone(10.0f), false, true, &owner, &volume, 1));
        mixer.advance(kFrame, 1);
    }
    uint32_t extra = mixer.start(tone(10.0f), false, true, &owner, &volume, 1);
    EXPECT_NE(extra, 0u);
    EXPECT_FALSE(mixer.isPlaying(shots.front()));  // the oldest gave way...
    EXPECT_TRUE(mixer.isPlaying(shots[1]));
    EXPECT_TRUE(mixer.isPlaying(music));  // ...never a looping one
    EXPECT_EQ(mixer.playingCount(), Mixer::kVoices);
}

TEST_F(MixerTest, AStaleVoiceDoesNotReadAsTheSoundThatReusedItsSlot) {
    uint32_t old = mixer.start(tone(0.1f), false, true, &owner, &volume, 1);
    runFor(mixer, 0.2f);
    uint32_t fresh = mixer.start(tone(1.0f), false, true, &owner, &volume, 1);
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_FALSE(mixer.isPlaying(old));
    mixer.stop(old);  // must not cut the new sound
    EXPECT_TRUE(mixer.isPlaying(fresh));
}

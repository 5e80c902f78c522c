// Scene sounds by kind: one at a time on the effects source, sound animations with their gaps,
// sound loops, kinds without a clip, and the random background track.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_module.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "story/sounds_handler.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"

namespace story_test {
namespace {

// Builds a clip of a known length without a file: 0.5 s becomes 11025 mono samples of one constant
// value. The made-up path is what playing() returns, so each name has to be unique within a test.
SoundClip tone(const char* name, float seconds) {
    return {engine::AudioClip::fromSamples(name, 22050, 1,
                                           std::vector<int16_t>(size_t(seconds * 22050), 4000)),
            std::string("sounds/") + name + ".wav"};
}

// One object carries the effects source and the handler. A test asks the handler for sounds, steps
// the world and judges the result by the path of the clip the source plays. Timings follow from
// the clip lengths: door 0.3 s, scream 0.5 s, click 0.2 s.
class Sounds : public ::testing::Test {
protected:
    Sounds() {
        // Fixes the random sequence, so the counts of the background test come out the same on
        // every run.
        engine::random::seed(3);
        engine::Object& o = engine::createObject("Sounds");
        source = &o.addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        handler = &o.addComponent<SoundsHandler>();
        handler->audioSource = source;
        // The order is part of the tests: DoorOpenSound stands at 0 and 2 with different clips, to
        // show which one wins. Typing has an entry without a clip and Key_Unlock has no entry, the
        // two ways a kind can lack a sound.
        handler->soundsDetails = {{Audio_Type::DoorOpenSound, door},
                                  {Audio_Type::Scream, scream},
                                  {Audio_Type::DoorOpenSound, click},
                                  {Audio_Type::Multi_Media_Btn, click},
                                  {Audio_Type::Typing, {}}};
        world.frame(kTestFrameSeconds);
    }
    /// The clip the effects source plays now, or "" when it is silent.
    std::string playing() const { return source->isPlaying() ? source->clip.path : ""; }
    /// Steps until the effects source plays something else; the game time it took.
    double untilChange(double limit = 5) {
        // Falling silent counts as a change, but a restart of the same clip does not. When nothing
        // changes, the loop gives up after `limit` and the caller's comparison fails instead of
        // the test hanging.
        const std::string was = playing();
        const double start = engine::time::time();
        while (playing() == was && engine::time::time() < start + limit)
            world.frame(kTestFrameSeconds);
        return engine::time::time() - start;
    }
    double untilAnimationEnds() {
        const double start = engine::time::time();
        // Gives up after 10 s of game time, so an animation that never ends fails its test rather
        // than blocking it.
        while (handler->isInAnimation() && engine::time::time() < start + 10)
            world.frame(kTestFrameSeconds);
        return engine::time::time() - start;
    }

    engine::World world;
    engine::audio::AudioModule& audio =
        world.addModule(std::make_unique<engine::audio::AudioModule>(true));
    // Default member initialisers run before the constructor's body, so the clips exist when
    // soundsDetails copies them.
    SoundClip door = tone("door_open", 0.3f), scream = tone("scream", 0.5f),
              click = tone("click", 0.2f);
    engine::AudioSource* source = nullptr;
    SoundsHandler* handler = nullptr;
    LogCapture log;
};

TEST_F(Sounds, ASecondRequestCutsTheFirstOffAndStartsTheClipAgain) {
    handler->playAudio(Audio_Type::Multi_Media_Btn);
    EXPECT_EQ(playing(), "sounds/click.wav");
    play(world, 0.1);
    handler->playAudio(Audio_Type::Multi_Media_Btn);
    // The mixer is asked because the source's clip would look the same if the first click were
    // still sounding under the second.
    EXPECT_EQ(audio.mixer().playingCount(), 1) << "one sound at a time";
    play(world, 0.15);  // the first click would have ended by now
    // The second click began at 0.1 s and ends at 0.3 s, so it is heard at 0.25 s and gone at 0.35
    // s.
    EXPECT_EQ(playing(), "sounds/click.wav");
    play(world, 0.1);
    EXPECT_EQ(playing(), "");
}

TEST_F(Sounds, TheFirstEntryOfAKindWins) {
    handler->playAudio(Audio_Type::DoorOpenSound);
    EXPECT_EQ(playing(), "sounds/door_open.wav");
    handler->playAudio(2);  // by index: whatever its kind
    EXPECT_EQ(playing(), "sounds/click.wav");
}

TEST_F(Sounds, AKindWithoutAClipIsSilentWithALogLine) {
    // A scream is left playing so that the first silent request is seen to stop it, not merely to
    // start nothing.
    handler->playAudio(Audio_Type::Scream);
    for (Audio_Type kind : {Audio_Type::Key_Unlock, Audio_Type::Typing}) {
        handler->playAudio(kind);
        EXPECT_EQ(playing(), "") << engine::enumName(kind);
        EXPECT_TRUE(log.has({"no clip for", engine::enumName(kind)})) << log.all();
    }
    handler->playAudio(9);
    EXPECT_TRUE(log.has({"no sound 9"})) << log.all();
}

TEST_F(Sounds, AnAnimationPlaysItsKindsWithTheGapAfterEach) {
    // The door lasts 0.3 s and its gap 0.5 s, so the scream starts at 0.8 s. Key_Unlock adds no
    // gap of its own, or the scream would come at 1.3 s.
    handler->soundsAnimations = {
        {{Audio_Type::DoorOpenSound, Audio_Type::Key_Unlock, Audio_Type::Scream}, true, 0.5f}};
    handler->playAnimationOfSounds(0);
    EXPECT_TRUE(handler->isInAnimation());
    EXPECT_EQ(playing(), "sounds/door_open.wav");
    // The door, then the gap (the unmapped kind between is left out), then the scream.
    const double silence = untilChange();
    EXPECT_NEAR(silence, 0.3, 2 * kTestFrameSeconds) << "the door clip's length";
    // Subtracting the measured silence time keeps the first frame's rounding out of this check:
    // with 0.3 measured, 0.5 s of silence is expected.
    EXPECT_NEAR(untilChange(), 0.5 - silence + 0.3, 2 * kTestFrameSeconds);
    EXPECT_EQ(playing(), "sounds/scream.wav");
    EXPECT_NEAR(untilAnimationEnds(), 0.5 + 0.5, 2 * kTestFrameSeconds) << "after the last gap";
    EXPECT_TRUE(log.has({"no clip for", "Key_Unlock"}));
}

TEST_F(Sounds, AnAnimationStartedDuringAnotherStopsItAndTheLoops) {
    handler->soundsAnimations = {{{Audio_Type::Scream, Audio_Type::Scream}, false, 0},
                                 {{Audio_Type::DoorOpenSound}, false, 0}};
    handler->soundsLoopsAnim = {{Audio_Type::Multi_Media_Btn, 20}};
    handler->playAnimationOfSounds(0);
    play(world, 0.1);
    handler->startSoundLoop(0);
    play(world, 0.1);
    handler->playAnimationOfSounds(1);
    EXPECT_EQ(playing(), "sounds/door_open.wav") << "the new one at its first sound";
    play(world, 0.25);
    EXPECT_EQ(playing(), "sounds/door_open.wav") << "the loop no longer restarts the source";
    // The door began 0.25 s ago and lasts 0.3 s, which leaves 0.05 s.
    EXPECT_NEAR(untilAnimationEnds(), 0.05, 2 * kTestFrameSeconds);
    // Twenty rounds of 0.2 s would run for 4 s, so a loop that had survived would still be heard
    // after this second.
    play(world, 1);
    EXPECT_EQ(playing(), "") << "the first animation's second scream never comes";
}

TEST_F(Sounds, AnAnimationStartedAloneLeavesTheLoopsAlone) {
    handler->soundsAnimations = {{{Audio_Type::Scream}, false, 0}};
    handler->soundsLoopsAnim = {{Audio_Type::Multi_Media_Btn, 3}};
    handler->startSoundLoop(0);
    handler->playAnimationOfSounds(0);
    EXPECT_EQ(playing(), "sounds/scream.wav");
    // The loop set its clip once: its later rounds play what the source holds now.
    play(world, 0.25);
    EXPECT_EQ(playing(), "sounds/scream.wav") << "restarted by the loop's second round";
    EXPECT_FALSE(log.has({"End"}));
    // Three rounds of the click's 0.2 s end at 0.6 s. This wait reaches 0.75 s, too early if the
    // rounds had taken on the scream's 0.5 s.
    play(world, 0.5);
    EXPECT_TRUE(log.has({"End"}));
}

TEST_F(Sounds, ALoopPlaysItsClipItsNumberOfTimesThenLogsEnd) {
    handler->soundsLoopsAnim = {{Audio_Type::Multi_Media_Btn, 3}, {Audio_Type::Scream, 0}};
    // Zero rounds is a valid count: the clip is set and the end logged within the call itself,
    // with no frame run.
    handler->startSoundLoop(1);
    EXPECT_EQ(source->clip.path, "sounds/scream.wav") << "the clip is set";
    EXPECT_EQ(playing(), "") << "and nothing played";
    EXPECT_TRUE(log.has({"End"}));
    // Removes the End of the silent loop, which would otherwise satisfy or break the checks on the
    // next one.
    log.lines.clear();
    handler->startSoundLoop(0);
    const double start = engine::time::time();
    // A 0.2 s clip that still sounds at 0.3 and 0.5 s was started again; none after 0.6 s.
    for (double at : {0.1, 0.3, 0.5}) {
        playUntil(world, start + at);
        EXPECT_EQ(playing(), "sounds/click.wav") << at;
    }
    EXPECT_FALSE(log.has({"End"}));
    playUntil(world, start + 0.7);
    EXPECT_TRUE(log.has({"End"})) << "after the third round";
    EXPECT_EQ(playing(), "");
}

TEST_F(Sounds, TheBackgroundIsOneOfItsTracksEachWithTheSameChance) {
    engine::Object& music = engine::createObject("Music");
    // Starts hidden and without playOnAwake, so both its being shown and its playing must come
    // from setRandomAudioClip().
    music.setActive(false);
    auto& main = music.addComponent<engine::AudioSource>();
    main.playOnAwake = false;
    main.loop = true;
    handler->mainAudioSource = &main;
    handler->mainAudioClips = {tone("track_a", 1), tone("track_b", 1), tone("track_c", 1)};
    handler->setRandomAudioClip();
    EXPECT_TRUE(music.activeSelf());
    EXPECT_TRUE(main.isPlaying());
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const SoundClip* clip = handler->getRandomMainClip();
        ASSERT_NE(clip, nullptr);
        for (int t = 0; t < 3; ++t)
            counts[t] += clip->get() == handler->mainAudioClips[size_t(t)].get();
    }
    // An even choice gives 1000 each with a standard deviation of about 26, so 120 is more than
    // four deviations wide and still catches a track that is favoured.
    for (int n : counts)
        EXPECT_NEAR(n, 1000, 120);
    // An empty list must end in a log line, as there is nothing to draw from.
    handler->mainAudioClips.clear();
    handler->setRandomAudioClip();
    EXPECT_TRUE(log.has({"no clip for a background track"})) << log.all();
}

}  // namespace
}  // namespace story_test

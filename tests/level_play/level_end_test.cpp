/*
 * Checks what ending a level does to the coins, the unlocked levels, the dialogs, the time scale
 * and the scene, and how a level or the free mode is laid out. The tests call the game manager
 * directly, then read the prefs and the scene's objects. The store is filled before load(), so the
 * scene starts past its opening. An end pauses game time, so what follows it is measured in
 * unscaled time, while a delayed completion is measured in game time.
 */
#include <climits>

#include "engine_interface/prefs.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"
#include "level_play/timer.h"
#include "tests/level_play/gameplay_fixture.h"
#include "tests/support/ads_recorder.h"

namespace level_play_test {
namespace {

class LevelEnd : public Gameplay {
protected:
    void SetUp() override {
        storePastTheStart();
        load();
    }
    /// A store past the opening and the guide, with $500.
    static void storePastTheStart() {
        engine::prefs::setInt("startanimation", 1);
        engine::prefs::setInt("GuideLine", 1);
        engine::prefs::setInt("StartingCoin", 1);
        engine::prefs::setInt("TotalCoins", 500);
    }
};

struct UnlockCase {
    // Both counts are compared with level indices from 0, so 0 here means that only the first
    // level is open.
    int unlocked;
    int totalLevels;  // -1: never stored
    int expectedUnlocked;
    const char* why;
};

TEST_F(LevelEnd, CompletionUnlocksTheNextLevelOnlyFromTheHighestAndAlwaysPays) {
    // The level played is the first (index 0): the game manager never changes it.
    const UnlockCase cases[] = {
        {0, -1, 1, "highest unlocked, nine levels by default"},
        {0, 1, 1, "the next level exists"},
        {0, 0, 0, "no level above: nothing unlocked"},
        {1, -1, 1, "a level below the highest: nothing unlocked"},
    };
    for (const UnlockCase& c : cases) {
        // The folder stays the same from case to case, so the coins are put back to 500 below;
        // without that the second case would begin at the 1500 the first one left.
        open();
        storePastTheStart();
        engine::prefs::setInt("UnlockedLevelsCount", c.unlocked);
        if (c.totalLevels >= 0) engine::prefs::setInt("TotalLevels", c.totalLevels);
        load();
        manager().LevelCompleted();
        EXPECT_EQ(engine::prefs::getInt("UnlockedLevelsCount"), c.expectedUnlocked) << c.why;
        // The reward is 1000 on top of the 500 stored, paid also in the cases that unlock nothing.
        EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 1500) << c.why;
    }
}

TEST_F(LevelEnd, TheRewardSaturates) {
    // Only 10 below the maximum, so adding the reward of 1000 would overflow an int; the sum has
    // to stop at INT_MAX.
    engine::prefs::setInt("TotalCoins", INT_MAX - 10);
    engine::prefs::setInt("UnlockedLevelsCount", INT_MAX);
    engine::prefs::setInt("TotalLevels", INT_MAX);
    manager().LevelCompleted();
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), INT_MAX);
    EXPECT_EQ(engine::prefs::getInt("UnlockedLevelsCount"), INT_MAX);
}

TEST_F(LevelEnd, CompletionPausesAndLoadsTheCompleteSceneTwoRealSecondsLater) {
    manager().LevelCompleted();
    EXPECT_FLOAT_EQ(engine::time::timeScale(), AdsPackage::GameSettings::getPausedTimeScale());
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Successful);
    EXPECT_TRUE(shown("Canvas/Complete"));
    EXPECT_FALSE(shown("Canvas/Failed"));

    const double start = engine::time::unscaledTime();
    // Stops at the first frame at or past 1.95 s, when the scene must still be the old one. The
    // six frames after it add 0.1 s and so cross the 2 s mark.
    while (engine::time::unscaledTime() < start + 1.95)
        frame();
    EXPECT_EQ(engine::scenes::activeName(), "gameplay");
    frames(6);
    EXPECT_EQ(engine::scenes::activeName(), PrefsConstants::GAME_COMPLETE_SCENE_NAME());
    EXPECT_NE(engine::findByPath("Result"), nullptr);
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Successful);  // outlives it
}

TEST_F(LevelEnd, FailurePausesShowsItsDialogAndChangesNothingStored) {
    engine::prefs::setInt("UnlockedLevelsCount", 0);
    manager().levelFailed();
    EXPECT_FLOAT_EQ(engine::time::timeScale(), AdsPackage::GameSettings::getPausedTimeScale());
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Fail);
    EXPECT_TRUE(shown("Canvas/Failed"));
    EXPECT_FALSE(shown("Canvas/Complete"));
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 500);
    EXPECT_EQ(engine::prefs::getInt("UnlockedLevelsCount"), 0);
    const double start = engine::time::unscaledTime();
    // Game time is paused here, but frameUntil() limits itself by unscaled time and the scene
    // change comes in that time too.
    ASSERT_TRUE(frameUntil([] { return engine::scenes::activeName() != "gameplay"; }));
    EXPECT_NEAR(engine::time::unscaledTime() - start, 2, 2 * kFrame);
}

// A level ends once: whatever comes second (the clock running out, a scheduled scene event)
// neither pays, unlocks, shows its dialog, announces an ad nor changes the result.
TEST_F(LevelEnd, ALevelEndsOnce) {
    for (const bool completedFirst : {true, false}) {
        SCOPED_TRACE(completedFirst ? "completed, then failed" : "failed, then completed");
        open();
        storePastTheStart();
        engine::prefs::setInt("UnlockedLevelsCount", 0);
        load();
        auto& ads = engine::createObject("Ads").addComponent<AdsRecorder>();
        // Puts the recorder in the place where the game announces its ad moments, so that the
        // counts below show which ends were announced.
        AdMoments::Instance = &ads;
        manager().initLevel();
        play(1);
        // A copy, not a reference, because the text has to be compared with what the clock shows
        // later.
        const std::string clock = text("Canvas/GamePanel/Clock");
        if (completedFirst) {
            manager().LevelCompleted();
            manager().levelFailed();
        } else {
            manager().levelFailed();
            manager().LevelCompleted();
        }
        // A further completion: in the first round it repeats the end that counted, in the second
        // it follows a failure for the second time.
        manager().LevelCompleted();
        EXPECT_EQ(shown("Canvas/Complete"), completedFirst);
        EXPECT_EQ(shown("Canvas/Failed"), !completedFirst);
        EXPECT_EQ(GameManager::levelCompleteStatus,
                  completedFirst ? LevelCompleteStatus::Successful : LevelCompleteStatus::Fail);
        EXPECT_EQ(engine::prefs::getInt("TotalCoins"), completedFirst ? 1500 : 500);
        EXPECT_EQ(engine::prefs::getInt("UnlockedLevelsCount"), completedFirst ? 1 : 0);
        // The ad policy hears of the end once, as what it was.
        EXPECT_EQ(ads.complete, completedFirst ? 1 : 0);
        EXPECT_EQ(ads.fail, completedFirst ? 0 : 1);
        // The recorder belongs to this world, which the next open() destroys, so the static
        // pointer must not outlive it.
        AdMoments::Instance = nullptr;
        // The clock stops with the level, also when play resumes under a dialog.
        engine::time::setTimeScale(1);
        // Longer than one tick of a second, so a running clock would show a change, yet shorter
        // than the 2 s after which the scene is replaced and the clock's path is gone.
        play(1.5);
        EXPECT_EQ(text("Canvas/GamePanel/Clock"), clock);
    }
}

TEST_F(LevelEnd, ADelayedCompletionWaitsInGameTime) {
    // As the fixture's button wires it: LevelCompleted with 3 (seconds).
    ASSERT_TRUE(at("Canvas/Finish").getComponent<engine::Button>()->press());
    const double pressed = engine::time::time();
    ASSERT_TRUE(frameUntil([] { return shown("Canvas/Complete"); }));
    EXPECT_NEAR(engine::time::time() - pressed, 3, kFrame);

    // While paused the same delay takes a hundred times longer in real time.
    open();
    engine::prefs::setInt("startanimation", 1);
    engine::prefs::setInt("GuideLine", 1);
    load();
    // Set after open(), which puts the scale back to 1. At 0.01 the 3 s of game time take 300 s of
    // real time.
    engine::time::setTimeScale(0.01f);
    manager().LevelCompleted(3);
    const double start = engine::time::unscaledTime();
    // Frames of half a second keep this to about 600 steps, well inside the limit of 1000 s; the
    // tolerance of 1 s below is two such frames.
    ASSERT_TRUE(frameUntil([] { return shown("Canvas/Complete"); }, 0.5f));
    EXPECT_NEAR(engine::time::unscaledTime() - start, 300, 1);
}

TEST_F(LevelEnd, InitLevelLaysOutTheCurrentLevelAndStartsItsClock) {
    manager().initLevel();
    // The reference is kept across initFreeMode() below, so the test also shows that the same car
    // is moved and not replaced.
    const engine::Object& car = at("Players/Car");
    EXPECT_EQ(car.transform().position(), engine::Vec3(1, 0, 2));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(shown("Levels/Level0"));
    EXPECT_FALSE(shown("Levels/Level1"));
    EXPECT_EQ(text("Canvas/Objective/Text"), "Sell three items");
    EXPECT_TRUE(shown("Props/Crate"));
    EXPECT_FALSE(shown("Props/Sign"));
    EXPECT_EQ(text("Canvas/GamePanel/Clock"), "00:30");

    // The objective's OK pauses the clock (as wired in the fixture) and resumes time.
    engine::time::setTimeScale(0.01f);
    manager().objectiveOkClickListener();
    EXPECT_FALSE(shown("Canvas/Objective"));
    EXPECT_FLOAT_EQ(engine::time::timeScale(), 1);
    // Three ticks' worth of game time at scale 1: the clock stays at 00:30 because it is paused,
    // not because time stands still.
    play(3);
    EXPECT_EQ(text("Canvas/GamePanel/Clock"), "00:30");

    manager().initFreeMode();
    EXPECT_EQ(car.transform().position(), engine::Vec3(-3, 0, 1));
    EXPECT_TRUE(shown("Levels/Free"));
    EXPECT_FALSE(shown("Levels/Level0"));
    EXPECT_TRUE(shown("Props/Sign"));
    EXPECT_FALSE(shown("Props/Crate"));
}

}  // namespace
}  // namespace level_play_test

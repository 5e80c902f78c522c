/*
 * Checks the level clock: the text it shows, its ticks, pausing and resuming, and the failed level
 * when it runs out. StartTimer() takes minutes, and the tests then step game time and read the
 * clock's text from the scene. One second of game time is one tick, so a time scale of 0.01
 * stretches a tick to 100 real seconds.
 */
#include "level_play/timer.h"
#include "engine_interface/prefs.h"
#include "tests/level_play/gameplay_fixture.h"
#include "tests/support/log_capture.h"

namespace level_play_test {
namespace {

class LevelTimer : public Gameplay {
protected:
    void SetUp() override {
        engine::prefs::setInt("startanimation", 1);
        engine::prefs::setInt("GuideLine", 1);
        load();
    }
    static Timer& timer() { return *Timer::Instance; }
    static const std::string& clock() { return text("Canvas/GamePanel/Clock"); }
    static void setCheckPointFormat(bool on) {
        // The field is found by its name at run time, so renaming it breaks this helper without a
        // compile error, and the cast to bool must match the field's type.
        auto* field = engine::typeOf<Timer>().fields.findField("isCheckPointFormat");
        *static_cast<bool*>(field->address(static_cast<engine::Component*>(&timer()))) = on;
    }
};

TEST_F(LevelTimer, StartTimerShowsMinutesAndSeconds) {
    // Without the check point format whole hours are dropped: 75 minutes show as 15:00. With it
    // the hours wrap at 24, so 1500 minutes, 25 hours, show as 01:00:00. 3725 seconds are 1 h, 2
    // min and 5 s.
    struct Case {
        float minutes;
        bool checkPoint;
        const char* shows;
    } cases[] = {
        {1, false, "01:00"},      {0.5f, false, "00:30"},        {0.25f, false, "00:15"},
        {75, false, "15:00"},     {3725 / 60.f, false, "02:05"}, {3725 / 60.f, true, "01:02:05"},
        {0, false, "00:00"},      {75, true, "01:15:00"},        {1500, true, "01:00:00"},
        {-0.5f, false, "00:-30"},
    };
    for (const Case& c : cases) {
        setCheckPointFormat(c.checkPoint);
        timer().StartTimer(c.minutes);
        EXPECT_EQ(clock(), c.shows) << c.minutes << " minutes";
    }
}

TEST_F(LevelTimer, TicksOncePerSecondAndFailsTheLevelInTheLastTick) {
    timer().StartTimer(1);
    play(1);
    EXPECT_EQ(clock(), "00:59");
    play(58);
    EXPECT_EQ(clock(), "00:01");
    EXPECT_FALSE(shown("Canvas/Failed"));
    LogCapture log;
    play(1);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_TRUE(shown("Canvas/Failed"));
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Fail);
    EXPECT_TRUE(log.has({"Time's Up . . . . .. . . . .  ."}));
    EXPECT_FALSE(timer().isInvoking("TimerTickMS"));  // the ticks are over
}

TEST_F(LevelTimer, TheHurryMarkerShowsInTheLastTenSecondsAboveOne) {
    timer().StartTimer(0.25f);
    LogCapture log;
    // A quarter of a minute is 15 s, so the first tick leaves 14. The marker is on from 10 down to
    // 2 and off again at 1.
    for (int left = 14; left >= 1; --left) {
        play(1);
        EXPECT_EQ(shown("Canvas/GamePanel/Hurry"), left <= 10 && left > 1) << left << " s left";
        EXPECT_EQ(timer().isHurry, left <= 10 && left > 1) << left << " s left";
    }
    EXPECT_TRUE(log.has({"Hide HurryTrue"}));
}

TEST_F(LevelTimer, PauseKeepsTheTimeLeftAndResumeGoesOnFromIt) {
    timer().StartTimer(1);
    play(10);
    timer().PauseTimer();
    play(5);
    EXPECT_EQ(clock(), "00:50");
    timer().ResumeTimer();
    timer().ResumeTimer();  // once running, a second resume schedules nothing more
    // Two seconds take 00:50 to 00:48; ticks scheduled twice would have taken it to 00:46.
    play(2);
    EXPECT_EQ(clock(), "00:48");
    timer().StartTimer(2);  // restarts whatever the state
    play(1);
    EXPECT_EQ(clock(), "01:59");
}

TEST_F(LevelTimer, ClockTicksInGameTime) {
    timer().StartTimer(1);
    engine::time::setTimeScale(0.01f);
    for (int i = 0; i < 180; ++i)  // 90 s of real time: 0.9 s of game time
        frame(0.5f);
    EXPECT_EQ(clock(), "01:00");
    // The 20 s added here bring game time to 1.1 s, just past the first tick.
    for (int i = 0; i < 40; ++i)
        frame(0.5f);
    EXPECT_EQ(clock(), "00:59");
}

TEST_F(LevelTimer, AMissingClockTextIsLoggedEveryTickAndTheLevelStillFails) {
    timer().TimerText = nullptr;
    // Two seconds, hence two ticks and two logged lines; the capture begins after the start, so it
    // holds only what the ticks log.
    timer().StartTimer(2 / 60.f);
    LogCapture log;
    ASSERT_TRUE(frameUntil([] { return shown("Canvas/Failed"); }));
    int missing = 0;
    for (auto& line : log.lines)
        missing += line == "Timer Text Missing!!!";
    EXPECT_EQ(missing, 2);
    // The extra kFrame is the frame that load() ran before the timer started.
    EXPECT_NEAR(engine::time::time(), 2 + kFrame, 2 * kFrame);
}

}  // namespace
}  // namespace level_play_test

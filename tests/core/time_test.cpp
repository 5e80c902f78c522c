// Time scale: game-time waits, scheduled calls and physics steps stretch; real-time waits do not.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

struct Clock : Component {
    static constexpr const char* kTypeName = "TestTimeClock";
    int steps = 0;
    long stepNumber = 0;  ///< fixedStepCount() in the last step's call.
    float stepDelta = 0;
    double rangAt = -1;  ///< Real time of the scheduled call.
    void fixedUpdate() {
        ++steps;
        stepNumber = time::fixedStepCount();
        stepDelta = time::deltaTime();
    }
    void ring() { rangAt = time::unscaledTime(); }
    static void reflect(Reflect<Clock>& r) { r.op<&Clock::ring>("Ring"); }
};

Routine stampRealTime(wait::Awaiter wait, double* at) {
    co_await wait;
    *at = time::unscaledTime();
}

struct ScaleCase {
    const char* name;
    float scale;
    double gameSecondEndsAt;  ///< Real seconds until a one-second game wait or call is due.
    int stepsIn10s;           ///< Physics steps in ten real seconds.
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, StretchesGameTimeAndStepsButNotRealTime) {
    World world;
    time::setTimeScale(GetParam().scale);
    Clock& clock = createObject("Clock").addComponent<Clock>();
    double gameWaitAt = -1, realWaitAt = -1;
    clock.startRoutine(stampRealTime(wait::seconds(1), &gameWaitAt));
    clock.startRoutine(stampRealTime(wait::realtime(1), &realWaitAt));
    clock.invoke("Ring", 1);

    int stepsIn10s = -1;
    for (int frame = 1; frame <= 110 * 60; ++frame) {
        world.frame(kFrame);
        if (frame == 10 * 60) stepsIn10s = clock.steps;
    }

    // Due on the first frame at or after that moment; one frame more for the rounding of
    // scaled frame times.
    const double expected = GetParam().gameSecondEndsAt;
    EXPECT_GE(gameWaitAt, expected - 1e-6);
    EXPECT_LT(gameWaitAt, expected + 2 * kFrame);
    EXPECT_GE(clock.rangAt, expected - 1e-6);
    EXPECT_LT(clock.rangAt, expected + 2 * kFrame);
    EXPECT_GE(realWaitAt, 1 - 1e-6);
    EXPECT_LT(realWaitAt, 1 + kFrame);
    EXPECT_NEAR(stepsIn10s, GetParam().stepsIn10s, 1);
    EXPECT_FLOAT_EQ(clock.stepDelta, time::kFixedDeltaTime) << "a step is 0.02 s of game time";
    EXPECT_EQ(clock.stepNumber, clock.steps) << "the count names the step being called";
    EXPECT_EQ(time::fixedStepCount(), clock.steps);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{"Normal", 1.0f, 1.0, 500},
                                           ScaleCase{"Paused", 0.01f, 100.0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Time, FrameTimesFollowTheScale) {
    World world;
    time::setTimeScale(0.5f);
    world.frame(0.1f);
    EXPECT_FLOAT_EQ(time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(time::time(), 0.05, 1e-6);
    EXPECT_NEAR(time::unscaledTime(), 0.1, 1e-6);
    EXPECT_EQ(time::frameCount(), 1);
}

TEST(Time, NegativeScaleIsRefusedAndLogged) {
    World world;
    LogCapture log;
    time::setTimeScale(0.25f);
    time::setTimeScale(-1);
    EXPECT_FLOAT_EQ(time::timeScale(), 0.25f);
    EXPECT_TRUE(log.has({"TIME:", "-1"}));
}

}  // namespace

// Scheduled calls by operation name: delay, repeat, cancel by name, and bad names.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Schedules a Bell's operations by name and checks when they fire by running frames up to a chosen
// game time. The bell records the time of each ring and chime, and the tests compare these with
// the schedule. Calls fire within frames, so one may come up to a frame, 1/60 s, after it is due.
// Cancelling is tried by name, for all calls, from inside the call and by destroying the object.
constexpr float kFrame = 1 / 60.f;

struct Bell : Component {
    static constexpr const char* kTypeName = "TestInvokeBell";
    // Shared by all bells so that it can still be read after the bell itself has been destroyed.
    static inline int ringsEverywhere = 0;
    std::vector<double> rings, chimes;
    int ticksLeft = 0;
    void ring() {
        rings.push_back(time::time());
        ++ringsEverywhere;
    }
    void chime() { chimes.push_back(time::time()); }
    void tick() {
        if (--ticksLeft == 0) cancelInvoke("Tick");
    }
    // Registered but takes an argument, which makes it a name that exists and still cannot be
    // scheduled.
    void setVolume(int) {}
    static void reflect(Reflect<Bell>& r) {
        r.op<&Bell::ring>("Ring").op<&Bell::chime>("Chime").op<&Bell::tick>("Tick");
        r.op<&Bell::setVolume>("SetVolume");
    }
};

class Invoke : public ::testing::Test {
protected:
    /// Runs frames until game time reaches `t`.
    void runUntil(double t) {
        // The small margin keeps a sum of frame times that lands a hair below `t` from costing one
        // extra frame.
        while (time::time() < t - 1e-9)
            world.frame(kFrame);
    }
    World world;
    // Declared after the world, which must exist before createObject is called.
    Bell& bell = createObject("Bell").addComponent<Bell>();
};

TEST_F(Invoke, DelayedCallFiresOnceWhenDue) {
    bell.invoke("Ring", 0.5f);
    EXPECT_TRUE(bell.isInvoking("Ring"));
    EXPECT_FALSE(bell.isInvoking("Chime"));
    runUntil(2);
    ASSERT_EQ(bell.rings.size(), 1u);
    EXPECT_GE(bell.rings[0], 0.5 - 1e-6);
    EXPECT_LT(bell.rings[0], 0.5 + kFrame);
    EXPECT_FALSE(bell.isInvoking("Ring"));
}

TEST_F(Invoke, RepeatingCallsKeepTheirScheduleUntilCancelledByName) {
    bell.invokeRepeating("Ring", 0.1f, 0.25f);
    bell.invokeRepeating("Chime", 0, 0.5f);
    runUntil(1);
    // 0.1 plus multiples of 0.25; the next, 1.1, lies beyond the run. Each ring is measured
    // against this schedule and not against the ring before it, so lateness may not add up.
    const std::vector<double> due{0.1, 0.35, 0.6, 0.85};
    ASSERT_EQ(bell.rings.size(), due.size());
    for (size_t i = 0; i < due.size(); ++i) {
        EXPECT_GE(bell.rings[i], due[i] - 1e-6) << i;
        EXPECT_LT(bell.rings[i], due[i] + kFrame) << i;
    }

    bell.cancelInvoke("Ring");
    EXPECT_FALSE(bell.isInvoking("Ring"));
    EXPECT_TRUE(bell.isInvoking("Chime"));
    // Counted afresh here, so the later check is on the two chimes of the next second, whatever
    // the first second gave.
    size_t chimes = bell.chimes.size();
    runUntil(2);
    EXPECT_EQ(bell.rings.size(), due.size());
    EXPECT_EQ(bell.chimes.size(), chimes + 2);

    bell.cancelInvoke();
    EXPECT_FALSE(bell.isInvoking("Chime"));
    runUntil(3);
    EXPECT_EQ(bell.chimes.size(), chimes + 2);
}

TEST_F(Invoke, RepeatingCallCanCancelItself) {
    // The ticks leave 2, 1 and 0, and the third cancels. One more would leave -1, so the final 0
    // proves that the repeat stopped.
    bell.ticksLeft = 3;
    bell.invokeRepeating("Tick", 0, 0.1f);
    runUntil(2);
    EXPECT_EQ(bell.ticksLeft, 0);
    EXPECT_FALSE(bell.isInvoking("Tick"));
}

TEST_F(Invoke, RemovingTheObjectCancelsItsCalls) {
    bell.invokeRepeating("Ring", 0, 0.1f);
    runUntil(0.5);
    destroy(bell.object());
    // The count is read after this frame, by which time the removal has taken effect.
    world.frame(kFrame);
    const int rang = Bell::ringsEverywhere;
    runUntil(2);
    EXPECT_EQ(Bell::ringsEverywhere, rang);
}

// A name that is not an operation without an argument is logged and nothing is scheduled.
class BadOperation : public Invoke, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadOperation, IsLoggedAndDropped) {
    LogCapture log;
    bell.invoke(GetParam(), 0);
    bell.invokeRepeating(GetParam(), 0, 0.1f);
    EXPECT_FALSE(bell.isInvoking(GetParam()));
    EXPECT_TRUE(log.has({"INVOKE", "TestInvokeBell", "'Bell'", GetParam()}));
    runUntil(0.5);
    EXPECT_TRUE(bell.rings.empty());
}

// Three ways to fail: no such operation, the wrong case for "Ring", and an operation that needs an
// argument.
INSTANTIATE_TEST_SUITE_P(Names, BadOperation, ::testing::Values("Missing", "ring", "SetVolume"));

}  // namespace

// Timed routines: when each wait resumes, what ends a routine, nesting and stopping.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

struct Host : Component {
    static constexpr const char* kTypeName = "TestRoutineHost";
};

/// Counts the fixed steps, to compare with a routine that waits for each one.
struct StepCounter : Component {
    static constexpr const char* kTypeName = "TestRoutineStepCounter";
    int steps = 0;
    void fixedUpdate() { ++steps; }
};

/// Notes when a routine's frame is gone: it ended rather than just stopped resuming.
struct EndMark {
    bool* ended;
    ~EndMark() { *ended = true; }
};

/// What a counting routine saw; shared, since the world may end the routine after the test.
struct Tally {
    int resumed = 0;
    bool ended = false;
};
using TallyPtr = std::shared_ptr<Tally>;

Routine countFrames(TallyPtr tally) {
    EndMark mark{&tally->ended};
    while (true) {
        co_await wait::frame();
        ++tally->resumed;
    }
}

Routine countSteps(TallyPtr tally) {
    while (true) {
        co_await wait::fixedStep();
        ++tally->resumed;
    }
}

Routine stampAfter(wait::Awaiter wait, long* frame, double* gameTime) {
    co_await wait;
    *frame = time::frameCount();
    *gameTime = time::time();
}

class Routines : public ::testing::Test {
protected:
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    World world;
    Host& host = createObject("Host").addComponent<Host>();
};

// Each wait resumes in the first frame in which it is due, and never before.
struct WaitCase {
    const char* name;
    wait::Awaiter (*make)();
    long frame;  ///< Of a run of 1/60 s frames, started before frame 1.
};

bool gOpen = false;

class Waits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeInTheFrameTheyAreDue) {
    gOpen = false;
    long frame = -1;
    double gameTime = -1;
    host.startRoutine(stampAfter(GetParam().make(), &frame, &gameTime));
    for (int i = 1; i <= 60; ++i) {
        if (i == 40) gOpen = true;
        world.frame(kFrame);
    }
    EXPECT_EQ(frame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(WaitCase{"Frame", [] { return wait::frame(); }, 1},
                      WaitCase{"GameSeconds", [] { return wait::seconds(0.5f); }, 30},
                      WaitCase{"RealSeconds", [] { return wait::realtime(0.25f); }, 15},
                      // The first step comes once 0.02 s of game time has gathered.
                      WaitCase{"FixedStep", [] { return wait::fixedStep(); }, 2},
                      WaitCase{"Until", [] { return wait::until([] { return gOpen; }); }, 40}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameWaiter : Component {
    static constexpr const char* kTypeName = "TestRoutineFrameWaiter";
    TallyPtr tally = std::make_shared<Tally>();
    bool started = false;
    void update() {
        if (!started) startRoutine(countFrames(tally));
        started = true;
    }
};

TEST_F(Routines, FrameWaitFromAnUpdateResumesInTheNextFrameNotTheSameOne) {
    auto& waiter = createObject("Waiter").addComponent<FrameWaiter>();
    frames(1);  // started in this frame's update; routines resume after updates
    ASSERT_TRUE(waiter.started);
    EXPECT_EQ(waiter.tally->resumed, 0);
    frames(1);
    EXPECT_EQ(waiter.tally->resumed, 1);
}

TEST_F(Routines, HidingEndsRoutinesAndShowingDoesNotResumeThem) {
    Object& parent = createObject("Parent");
    Host& child = createObject("Child", &parent).addComponent<Host>();
    auto tally = std::make_shared<Tally>();
    child.startRoutine(countFrames(tally));
    frames(3);
    ASSERT_EQ(tally->resumed, 3);

    parent.setActive(false);
    EXPECT_TRUE(tally->ended);
    parent.setActive(true);
    frames(3);
    EXPECT_EQ(tally->resumed, 3);

    parent.setActive(false);
    LogCapture log;
    auto refused = std::make_shared<Tally>();
    child.startRoutine(countFrames(refused));
    EXPECT_TRUE(log.has({"ROUTINE", "Parent/Child"}));
    parent.setActive(true);
    frames(2);
    EXPECT_EQ(refused->resumed, 0) << "a routine of a hidden object never runs";
}

TEST_F(Routines, SwitchedOffComponentKeepsItsRoutines) {
    auto tally = std::make_shared<Tally>();
    host.startRoutine(countFrames(tally));
    host.setEnabled(false);
    frames(3);
    EXPECT_EQ(tally->resumed, 3);
    EXPECT_FALSE(tally->ended);
}

TEST_F(Routines, RemovalEndsRoutines) {
    auto tally = std::make_shared<Tally>();
    host.startRoutine(countFrames(tally));
    frames(1);
    destroy(host.object());
    frames(1);
    EXPECT_TRUE(tally->ended);
    EXPECT_EQ(tally->resumed, 2) << "the removed object still had its last frame";
}

Routine child(std::vector<std::string>* log, bool* ended) {
    EndMark mark{ended};
    log->push_back("child begins");
    co_await wait::frame();
    log->push_back("child resumes");
    co_await wait::frame();
    log->push_back("child ends");
}

Routine parent(std::vector<std::string>* log, bool* childEnded) {
    log->push_back("parent begins");
    co_await child(log, childEnded);
    log->push_back("parent after child");
    co_await wait::frame();
    log->push_back("parent ends");
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndInsideTheAwaitingOne) {
    std::vector<std::string> log;
    bool childEnded = false;
    host.startRoutine(parent(&log, &childEnded));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    frames(1);
    EXPECT_EQ(log.back(), "child resumes");
    frames(1);
    EXPECT_EQ(log.back(), "parent after child") << "the parent goes on in the child's last frame";
    EXPECT_TRUE(childEnded);
    frames(1);
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(Routines, StoppingTheParentEndsTheChild) {
    std::vector<std::string> log;
    bool childEnded = false;
    RoutineId id = host.startRoutine(parent(&log, &childEnded));
    frames(1);
    host.stopRoutine(id);
    EXPECT_TRUE(childEnded);
    frames(3);
    EXPECT_EQ(log.back(), "child resumes");
    host.stopRoutine(id);  // a stale id is harmless
}

// A routine may stop itself, or every routine of its component; it ends where it stopped.
struct StopCase {
    const char* name;
    bool all;  ///< stopAllRoutines rather than stopRoutine(own id).
};

struct Stopper {
    Host* host;
    RoutineId id;
    bool all;
    int afterStop = 0;
};

Routine stopsItself(Stopper* s, bool* ended) {
    EndMark mark{ended};
    co_await wait::frame();
    if (s->all)
        s->host->stopAllRoutines();
    else
        s->host->stopRoutine(s->id);
    co_await wait::frame();
    ++s->afterStop;
}

class StopFromInside : public Routines, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopFromInside, EndsSafelyAtThatPoint) {
    Stopper stopper{&host, {}, GetParam().all};
    bool ended = false;
    auto sibling = std::make_shared<Tally>(), other = std::make_shared<Tally>();
    stopper.id = host.startRoutine(stopsItself(&stopper, &ended));
    host.startRoutine(countFrames(sibling));
    createObject("Other").addComponent<Host>().startRoutine(countFrames(other));
    frames(3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(stopper.afterStop, 0);
    EXPECT_EQ(sibling->ended, GetParam().all);
    EXPECT_FALSE(other->ended) << "another component's routines go on";
    EXPECT_EQ(other->resumed, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopFromInside,
                         ::testing::Values(StopCase{"Own", false}, StopCase{"All", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The usual "stop everything and start afresh" from inside a routine: the new routine may take
// the slot of one just stopped, and must still be resumed once per wait.
Routine restart(Host* host, TallyPtr steps) {
    co_await wait::frame();
    host->stopAllRoutines();
    host->startRoutine(countSteps(steps));
}

TEST_F(Routines, RoutineStartedInAFreedSlotResumesOncePerWait) {
    auto& counter = createObject("Counter").addComponent<StepCounter>();
    auto steps = std::make_shared<Tally>();
    host.startRoutine(restart(&host, steps));
    host.startRoutine(countFrames(std::make_shared<Tally>()));
    frames(1, time::kFixedDeltaTime);
    int stepsBefore = counter.steps;
    frames(5, time::kFixedDeltaTime);
    EXPECT_EQ(counter.steps - stepsBefore, 5);
    EXPECT_EQ(steps->resumed, 5);
}

}  // namespace

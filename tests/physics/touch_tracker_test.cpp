// Enter, stay and exit bookkeeping, including colliders that leave while calls are made.
#include "engine/physics/touch_tracker.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::physics {
namespace {

// Renders a call as a short string such as "enter 1-2", so a whole sequence can be compared in one
// expectation and a failure prints readably.
std::string text(const TouchTracker::Call& c) {
    const char* k = c.kind == TouchTracker::Kind::Enter  ? "enter"
                    : c.kind == TouchTracker::Kind::Stay ? "stay"
                                                         : "exit";
    return std::string(k) + " " + std::to_string(c.a) + "-" + std::to_string(c.b);
}

// Takes calls until next() returns false, which leaves the tracker's queue empty. Some tests
// ignore the result and use it only to get the entering calls out of the way.
std::string drain(TouchTracker& t) {
    std::string out;
    TouchTracker::Call c;
    while (t.next(c))
        out += text(c) + "; ";
    return out;
}

TEST(TouchTracker, EnterOnceStayEachStepExitOnce) {
    TouchTracker t;
    std::vector<TouchPair> none, both{{1, 2, true}};
    t.update(both);
    EXPECT_EQ(drain(t), "enter 1-2; ");
    t.update(both);
    EXPECT_EQ(drain(t), "stay 1-2; ");
    t.update(both);
    EXPECT_EQ(drain(t), "stay 1-2; ");
    t.update(none);
    EXPECT_EQ(drain(t), "exit 1-2; ");
    t.update(none);
    EXPECT_EQ(drain(t), "");
}

TEST(TouchTracker, SolidContactsHaveNoStays) {
    TouchTracker t;
    std::vector<TouchPair> touch{{3, 4, false}};
    t.update(touch);
    EXPECT_EQ(drain(t), "enter 3-4; ");
    // The pair is still touching but its third field is false, so this step queues nothing. It is
    // tracked all the same, as the exit below shows.
    t.update(touch);
    EXPECT_EQ(drain(t), "");
    t.update({});
    EXPECT_EQ(drain(t), "exit 3-4; ");
}

TEST(TouchTracker, ExitsComeBeforeEntersWithinAStep) {
    TouchTracker t;
    t.update({{1, 2, true}});
    drain(t);
    t.update({{1, 3, true}});
    EXPECT_EQ(drain(t), "exit 1-2; enter 1-3; ");
}

TEST(TouchTracker, LeavingMakesExitsOnlyForEnteredPairsAndDropsItsQueuedCalls) {
    TouchTracker t;
    t.update({{1, 2, true}, {2, 5, true}});
    drain(t);
    t.update({{1, 2, true}, {2, 3, true}, {2, 5, true}});  // stay 1-2, enter 2-3, stay 2-5
    TouchTracker::Call c;
    // Only two of the three queued calls are taken, so stay 2-5 is still waiting when leave()
    // runs.
    ASSERT_TRUE(t.next(c));
    EXPECT_EQ(text(c), "stay 1-2");
    ASSERT_TRUE(t.next(c));
    EXPECT_EQ(text(c), "enter 2-3");
    // While that call is made, collider 2 is switched off.
    std::string exits;
    t.leave(2, [&](const TouchTracker::Call& e) { exits += text(e) + "; "; });
    // Pairs 1-2 and 2-5 were entered in the first step, and 2-3 counts as entered because next()
    // has just handed out its enter.
    EXPECT_EQ(exits, "exit 1-2; exit 2-3; exit 2-5; ");
    EXPECT_EQ(drain(t), "") << "no stay after the exit";
    t.update({});
    EXPECT_EQ(drain(t), "") << "and no second exit";
}

TEST(TouchTracker, LeavingWithAQueuedExitDeliversItOnce) {
    TouchTracker t;
    t.update({{1, 2, true}, {4, 6, true}});
    drain(t);
    t.update({{4, 6, true}});  // exit 1-2 queued, stay 4-6
    std::string exits;
    t.leave(1, [&](const TouchTracker::Call& e) { exits += text(e) + "; "; });
    EXPECT_EQ(exits, "exit 1-2; ");
    // Pair 4-6 does not involve collider 1, so its queued stay survives leave().
    EXPECT_EQ(drain(t), "stay 4-6; ");
}

TEST(TouchTracker, APairFoundBeforeItsEnterWasMadeLeavesSilently) {
    TouchTracker t;
    t.update({{1, 2, true}});
    int calls = 0;
    // The enter is still in the queue here. Nobody has heard it, so an exit would be unbalanced,
    // and the enter itself must be dropped too.
    t.leave(1, [&](const TouchTracker::Call&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(drain(t), "");
}

}  // namespace
}  // namespace engine::physics

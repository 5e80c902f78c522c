// The goal counter: what each kind of count makes of changes of the stored keys, the goal
// reached once, counts added by events, a counter hidden meanwhile, and its text.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/prefs.h"
#include "level_play/goal_counter_handler.h"
#include "tests/level_play/gameplay_fixture.h"

namespace level_play_test {
namespace {

class GoalCounter : public Gameplay {
protected:
    void SetUp() override {
        engine::prefs::setInt("quantity00", 1);
        engine::prefs::setInt("quantity01", 1);
        engine::prefs::setInt("TotalCoins", 2000);
        load("goal_counter");
    }
    static GoalCounterHandler& counter(const char* path) {
        return *at(path).getComponent<GoalCounterHandler>();
    }
    /// Shows the counter and counts the raises of its event from then on.
    GoalCounterHandler& show(const char* path, int& raised) {
        GoalCounterHandler& c = counter(path);
        c.onGoalReached.addListener([&raised] { ++raised; });
        at(path).setActive(true);
        frame();
        return c;
    }
};

/// The stored values written before a frame, and what the counter shows after it.
struct Step {
    std::vector<std::pair<const char*, int>> writes;
    int64_t count;
    int raised;
};

struct KindCase {
    const char* counter;
    std::string firstText;
    std::vector<Step> steps;
    std::string lastText;
};

TEST_F(GoalCounter, EachKindCountsTheStoredSumItsWayAndRaisesOnceAtTheGoal) {
    const KindCase cases[] = {
        // The sum itself: 1 + 1 at the start, the goal of 5 reached at 6.
        {"Counters/Stock",
         "2 / 5",
         {{{{"quantity00", 3}}, 4, 0},
          {{{"quantity01", 3}}, 6, 1},
          {{{"quantity00", 0}}, 3, 1},
          {{{"quantity00", 9}}, 12, 1}},
         "12 / 5"},
        // How far the coins rose since the start: a spend counts against it.
        {"Counters/Earned",
         "Earned $0 of $100",
         {{{{"TotalCoins", 1970}}, -30, 0},
          {{{"TotalCoins", 2060}}, 60, 0},
          {{{"TotalCoins", 2100}}, 100, 1},
          {{{"TotalCoins", 1000}}, -1000, 1}},
         "Earned $-1000 of $100"},
        // Frames in which the sum went up: two keys up in one frame are one purchase, a
        // fall and an unchanged sum none.
        {"Counters/Bought",
         "0 / 3",
         {{{{"quantity00", 2}, {"quantity01", 5}}, 1, 0},
          {{{"quantity00", 1}}, 1, 0},
          {{{"quantity00", 2}, {"quantity01", 4}}, 1, 0},
          {{{"quantity01", 6}}, 2, 0},
          {{{"quantity00", 12}}, 3, 1},
          {{{"quantity00", 13}}, 4, 1}},
         "4 / 3"},
        // Frames in which the sum went down: sales.
        {"Counters/Sold",
         "0 / 2",
         {{{{"quantity00", 0}}, 1, 0},
          {{{"quantity01", 4}}, 1, 0},
          {{{"quantity01", 3}}, 2, 1},
          {{{"quantity01", 0}}, 3, 1}},
         "3 / 2"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.counter);
        int raised = 0;
        GoalCounterHandler& counter = show(c.counter, raised);
        EXPECT_EQ(text(c.counter), c.firstText);
        for (const Step& step : c.steps) {
            for (const auto& [key, value] : step.writes)
                engine::prefs::setInt(key, value);
            frame();
            EXPECT_EQ(counter.count(), step.count);
            EXPECT_EQ(raised, step.raised) << "at the count " << step.count;
        }
        EXPECT_EQ(text(c.counter), c.lastText);
        at(c.counter).setActive(false);
        engine::prefs::setInt("quantity00", 1);
        engine::prefs::setInt("quantity01", 1);
        engine::prefs::setInt("TotalCoins", 2000);
        frame();
    }
}

TEST_F(GoalCounter, CountsAddedByEventsReachTheGoalInTheCallThatAddsTheLast) {
    int raised = 0;
    GoalCounterHandler& goals = show("Counters/Goals", raised);
    // Only "{0}" and "{1}" are replaced; other braces stay as written.
    EXPECT_EQ(text("Counters/Goals"), "Goals 0/2 {2} {");
    goals.addCount(1);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(shown("Reached"));
    goals.addCount(1);
    EXPECT_EQ(raised, 1) << "at once, not at the next frame";
    EXPECT_TRUE(shown("Reached"));
    EXPECT_EQ(text("Counters/Goals"), "Goals 2/2 {2} {");
    goals.addCount(1);
    frames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(goals.count(), 3);
}

TEST_F(GoalCounter, AGoalMetWhenTheCounterStartsIsReachedAtItsStart) {
    engine::prefs::setInt("quantity00", 5);
    int raised = 0;
    GoalCounterHandler& stock = show("Counters/Stock", raised);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(stock.count(), 6);
    // Added before it started (shown and called in one frame): counted from its start.
    int goals = 0;
    GoalCounterHandler& steps = counter("Counters/Goals");
    steps.onGoalReached.addListener([&goals] { ++goals; });
    at("Counters/Goals").setActive(true);
    steps.addCount(2);
    EXPECT_EQ(goals, 0);
    frame();
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(text("Counters/Goals"), "Goals 2/2 {2} {");
}

TEST_F(GoalCounter, ChangesWhileHiddenCountAsOneWhenShownAgain) {
    int raised = 0;
    GoalCounterHandler& sold = show("Counters/Sold", raised);
    at("Counters/Sold").setActive(false);
    for (int left : {0, 3, 0}) {  // two falls and a rise while hidden
        engine::prefs::setInt("quantity01", left);
        frame();
    }
    EXPECT_EQ(sold.count(), 0) << "a hidden counter watches nothing";
    at("Counters/Sold").setActive(true);
    frame();
    EXPECT_EQ(sold.count(), 1) << "the sum is lower than when it was hidden: one fall";
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace level_play_test

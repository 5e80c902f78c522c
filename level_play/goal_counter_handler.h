#pragma once
// Counts towards a level's goal and raises an event once the count reaches it: the count is
// read from stored keys (the coins, the stock of items) or added by the scene's own events.
// It is how a level learns that the player served three buyers, restocked an item, earned a
// sum or met every one of its goals, without any code of the level's own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

/// What is counted of the watched sum of stored keys.
enum class Count_Type {
    Value = 0,  ///< The sum itself.
    Gain = 1,   ///< How far the sum has risen since the counter started (negative after a fall).
    Rises = 2,  ///< In how many frames the sum went up.
    Falls = 3,  ///< In how many frames the sum went down.
};

template <>
inline const engine::EnumInfo& engine::enumOf<Count_Type>() {
    static const auto& e =
        engine::makeEnum("Count_Type", {{"Value", 0}, {"Gain", 1}, {"Rises", 2}, {"Falls", 3}});
    return e;
}

class GoalCounterHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GoalCounterHandler";

    /// Stored int keys whose sum is watched (a missing key reads 0); none: the count is only
    /// what addCount adds.
    std::vector<std::string> storedKeys;
    Count_Type countType = Count_Type::Value;
    int goalValue = 1;                    ///< Reached when the count is at least this.
    engine::Ref<engine::Text> countText;  ///< Optional: shows the count in `countFormat`.
    /// "{0}" stands for the count, "{1}" for the goal.
    std::string countFormat = "{0} / {1}";
    engine::Event onGoalReached;  ///< Raised once, when the count first reaches the goal.

    /// Adds `amount` to the count (a story step done); the goal is tested at once.
    void addCount(int amount);
    /// The count now: what is counted of the stored keys, plus what addCount added.
    int64_t count() const;

    void start();
    void update();
    static void reflect(engine::Reflect<GoalCounterHandler>& r);

private:
    int64_t storedSum() const;
    void evaluate();  ///< Writes a changed count and raises the event on reaching the goal.

    int64_t startSum = 0;  ///< The watched sum when the counter started.
    int64_t lastSum = 0;   ///< The watched sum in the last frame.
    int64_t changes = 0;   ///< Frames in which the sum moved the counted way.
    int64_t added = 0;     ///< Sum of addCount's amounts.
    int64_t shownCount = 0;
    bool started = false;
    bool shown = false;  ///< The count has been written at least once.
    bool reached = false;
};

/*
 * Counts progress as a figure taken from the sum of some stored integers plus amounts added
 * directly, shows it as text and raises an event when it reaches the goal. start() takes the
 * baseline sum, update() looks for a changed sum and addCount() adds to the count; evaluate() then
 * refreshes the text and tests the goal.
 */
#include "level_play/goal_counter_handler.h"

#include "engine_interface/prefs.h"
#include "game_common/scene_objects.h"

namespace {

// The format with "{0}" and "{1}" replaced, each wherever it stands.
std::string formatCount(const std::string& format, int64_t count, int goal) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test keeps the look-ahead inside the string; other text, such as "{2}", is
        // copied as it stands.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? std::to_string(count) : std::to_string(goal);
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

void GoalCounterHandler::start() {
    startSum = lastSum = storedSum();
    started = true;
    evaluate();
}

// Only while shown: a change made while the counter was hidden is one change when it shows.
void GoalCounterHandler::update() {
    const int64_t sum = storedSum();
    if (sum == lastSum) return;
    // A step counts once whatever its size: a sum going from 2 to 5 between two updates is one
    // rise.
    if ((countType == Count_Type::Rises && sum > lastSum) ||
        (countType == Count_Type::Falls && sum < lastSum))
        ++changes;
    lastSum = sum;
    evaluate();
}

void GoalCounterHandler::addCount(int amount) {
    added += amount;
    // Before its start the count has no stored part yet; the start tests the goal.
    if (started) evaluate();
}

int64_t GoalCounterHandler::count() const {
    switch (countType) {
        case Count_Type::Value:
            return lastSum + added;
        case Count_Type::Gain:
            // With 10 stored at the start, 14 now and 2 added, the gain is 6.
            return lastSum - startSum + added;
        case Count_Type::Rises:
        case Count_Type::Falls:
            return changes + added;
    }
    return added;
}

int64_t GoalCounterHandler::storedSum() const {
    int64_t sum = 0;
    for (const std::string& key : storedKeys)
        sum += engine::prefs::getInt(key);
    return sum;
}

void GoalCounterHandler::evaluate() {
    const int64_t now = count();
    if (!shown || now != shownCount) {
        shown = true;
        shownCount = now;
        setText(countText, formatCount(countFormat, now, goalValue));
    }
    if (reached || now < goalValue) return;
    // Set before the event is raised, so a handler that calls addCount() does not raise it again.
    reached = true;
    onGoalReached.raise();
}

void GoalCounterHandler::reflect(engine::Reflect<GoalCounterHandler>& r) {
    using G = GoalCounterHandler;
    r.field<&G::storedKeys>("storedKeys")
        .field<&G::countType>("countType")
        .field<&G::goalValue>("goalValue")
        .field<&G::countText>("countText")
        .field<&G::countFormat>("countFormat")
        .field<&G::onGoalReached>("onGoalReached")
        .op<&G::addCount>("addCount");
}

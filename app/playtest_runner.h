#pragma once
// Runs a playtest script on a headless world: steps frames, presses buttons and keys, sets and
// checks stored values, texts, activation, the scene, the time scale and analytics events.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/playtest_script.h"
#include "engine/core/world.h"

class PlaytestRunner {
public:
    PlaytestRunner(engine::World& world, float frameTime, std::ostream& out);

    /// Runs every line; prints "ok"/"FAIL" per expectation and errors naming their line.
    void run(const std::vector<ScriptLine>& lines);
    int passed() const { return passed_; }
    int failed() const {
        return failed_;
    }  ///< Failed expectations and commands that could not run.

private:
    bool execute(const ScriptLine& line, std::string& error);
    void stepFrames(long count);
    void expect(const ScriptLine& line, bool ok, const std::string& expected,
                const std::string& found);

    engine::World& world_;
    float frameTime_;
    std::ostream& out_;
    std::vector<std::string> keysToRelease_;  ///< Pressed by `key`: up in the next frame.
    size_t eventsChecked_ = 0;  ///< Analytics events recorded before the last `expect-events`.
    int passed_ = 0, failed_ = 0;
};

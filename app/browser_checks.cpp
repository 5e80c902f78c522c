// The page's window into the game for its browser test: the playtest runner's checks (expect-*,
// dump) on the running world, called from the page's script as
//   Module.ccall('shopkeep_check', 'string', ['string'], ['expect-scene MainMenu'])
// Only checks are taken: they read the game and change nothing, so whatever moves the game on
// comes from the page itself (real touches, real time).
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/playtest_runner.h"
#include "app/playtest_script.h"
#include "engine/core/world.h"

namespace {

bool isCheck(const ScriptLine& line) {
    const std::string& command = line.words.front();
    return command.starts_with("expect-") || command == "dump";
}

}  // namespace

/// Runs the checks of `script` on the running world: the runner's lines ("ok ...", "FAIL ...",
/// then "N passed, N failed"), or an error line for a script that is not only checks.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shopkeep_check(const char* script) {
    static std::string answer;  // the page copies it out before the next call
    std::vector<ScriptLine> lines;
    std::string error;
    if (!parseScript(script, lines, error)) return (answer = "error " + error + "\n").c_str();
    for (const ScriptLine& line : lines)
        if (!isCheck(line))
            return (answer = "error line " + std::to_string(line.number) + ": '" +
                             line.words.front() + "' is not a check (expect-* or dump)\n")
                .c_str();
    engine::World* world = engine::World::currentOrNull();
    if (!world) return (answer = "error no world is running\n").c_str();
    std::ostringstream out;
    PlaytestRunner runner(*world, 0, out);
    runner.run(lines);
    answer = out.str();
    return answer.c_str();
}

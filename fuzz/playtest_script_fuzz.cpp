// Fuzz target: a playtest script's text, split into lines and run on a bare world (no modules,
// no scenes), so that every command reads its arguments as the runner does and fails or steps
// an empty frame: an unclosed quote, a number out of range or an unknown command is an error,
// never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "app/playtest_runner.h"
#include "app/playtest_script.h"
#include "engine_interface/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerTypes();
    engine::log::setPrintLevel(engine::log::Level::Error);
    return 0;
}

// The lines run of one input. Each command reads its arguments alone, so more lines find
// nothing new, while each may step a day of frames (about a second here): an input stays well
// within the fuzzer's time limit.
constexpr size_t kLinesRun = 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptLine> lines;
    std::string error;
    if (!parseScript(text, lines, error)) return 0;
    if (lines.size() > kLinesRun) lines.resize(kLinesRun);
    engine::World world;
    std::ostringstream out;
    PlaytestRunner runner(world, 1.0f / 60.0f, out);
    runner.run(lines);
    return 0;
}

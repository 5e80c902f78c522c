// The calls that led here, as the browser's own stack trace tells them (the wasm functions'
// names, which the page keeps in its name section).
#include <emscripten/emscripten.h>

#include <sstream>

#include "engine/core/stack_trace.h"

namespace engine {

std::string stackTrace(int skip) {
    constexpr int kFlags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    std::string text(size_t(emscripten_get_callstack(kFlags, nullptr, 0)), '\0');
    emscripten_get_callstack(kFlags, text.data(), int(text.size()));
    std::istringstream lines(text.c_str());
    std::string line, trace;
    // The first lines are the trace's own making: the browser's and this function's.
    for (int index = 0, kept = 0; std::getline(lines, line) && kept < kMaxStackFrames; ++index) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || index <= skip + 1) continue;
        if (!trace.empty()) trace += '\n';
        trace += line.substr(start);
        ++kept;
    }
    return trace;
}

}  // namespace engine

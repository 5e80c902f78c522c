#pragma once
// The calls that led to this point, for the log's message event.
#include <string>

namespace engine {

/// The deepest calls a trace lists.
constexpr int kMaxStackFrames = 32;

/// One line per call, innermost first, `skip` innermost calls left out: the function's name
/// where the program exports it, else its module and offset ("shopkeep(+0x1a2b)").
std::string stackTrace(int skip);

}  // namespace engine

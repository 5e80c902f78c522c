#pragma once
// The engine log: levels, a message event, and module-prefixed writers.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level,
           std::string_view message);  ///< Writes one line and raises the message event.
inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warning(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

/// Listener of every message written; returns an id for removeListener.
using Listener = std::function<void(Level, std::string_view)>;
int addListener(Listener listener);
void removeListener(int id);

/// Lowest level printed to standard error (default Info); listeners get every level.
void setPrintLevel(Level level);

const char* levelName(Level level);

}  // namespace engine::log

#pragma once
// The engine log: levels, a message event, and writers that prefix the subsystem:
//   log::error("SHOP", "no catalogue for '{}'", object().path());  // "SHOP: no catalogue for ..."
// Messages use fmt's format syntax ("{}" for each argument). The game's own log lines, fixed
// texts its design gives ("Timer Text Missing!!!"), are written as they stand with write().
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

namespace detail {
/// Formats "SUBSYSTEM: message" and writes it.
void writeFormatted(Level level, std::string_view subsystem, fmt::string_view format,
                    fmt::format_args args);
}  // namespace detail

/// Writes "SUBSYSTEM: message" at its level, the message formatted from its arguments.
template <class... Args>
void error(std::string_view subsystem, fmt::format_string<Args...> message, Args&&... args) {
    detail::writeFormatted(Level::Error, subsystem, message, fmt::make_format_args(args...));
}
template <class... Args>
void warning(std::string_view subsystem, fmt::format_string<Args...> message, Args&&... args) {
    detail::writeFormatted(Level::Warning, subsystem, message, fmt::make_format_args(args...));
}
template <class... Args>
void info(std::string_view subsystem, fmt::format_string<Args...> message, Args&&... args) {
    detail::writeFormatted(Level::Info, subsystem, message, fmt::make_format_args(args...));
}
template <class... Args>
void debug(std::string_view subsystem, fmt::format_string<Args...> message, Args&&... args) {
    detail::writeFormatted(Level::Debug, subsystem, message, fmt::make_format_args(args...));
}

/// Writes one line as it stands and raises the message event.
void write(Level level, std::string_view message);
/// Writes an error that reports a caught exception (the message event tells it apart).
void writeException(std::string_view message);

/// Listener of every message written; returns an id for removeListener.
using Listener = std::function<void(Level, std::string_view)>;
int addListener(Listener listener);
void removeListener(int id);

/// What the message event says a message is: Log for info and debug lines.
enum class MessageType { Log, Warning, Error, Exception };
/// The message event: each message as written, the calls that led to its writing (innermost
/// first, one a line), and its type. The calls are only gathered while such a listener is
/// registered. Removed with removeListener.
using MessageListener =
    std::function<void(std::string_view message, std::string_view stackTrace, MessageType type)>;
int addMessageListener(MessageListener listener);

/// Lowest level printed to standard error (default Info); listeners get every level.
void setPrintLevel(Level level);

const char* levelName(Level level);

}  // namespace engine::log

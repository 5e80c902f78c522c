/*
 * Prints log messages to stderr and passes them to registered listeners. The write functions
 * settle level, type and text, then hand them to dispatch, which prints, calls the plain
 * listeners, and then calls the message listeners with a stack trace. Listeners, print level and
 * nesting depth sit in one State shared by the whole program. Removing a listener during a
 * dispatch only empties its entry; dispatch erases it once its pass is over.
 */
#include "engine_interface/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/core/stack_trace.h"

namespace engine::log {
namespace {

struct Entry {
    int id;
    Listener listener;
};

struct MessageEntry {
    int id;
    MessageListener listener;
};

struct State {
    std::vector<Entry> listeners;
    std::vector<MessageEntry> messageListeners;
    // One counter serves both lists, so an id names at most one entry and removeListener can
    // search both.
    int nextId = 1;
    Level printLevel = Level::Info;
    int depth = 0;  // a listener that logs must not recurse forever
};

// Built on first use, so code that runs before main can already log or add listeners.
State& state() {
    static State s;
    return s;
}

}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

namespace {

MessageType typeOf(Level level) {
    switch (level) {
        case Level::Warning:
            return MessageType::Warning;
        case Level::Error:
            return MessageType::Error;
        default:
            return MessageType::Log;
    }
}

// Not inlined: the stack trace leaves out a known number of the log's own calls.
[[gnu::noinline]] void dispatch(Level level, std::string_view message, MessageType type) {
    State& s = state();
    // Printing comes before the depth check, so a message logged by a listener still reaches
    // stderr although no listener hears it.
    if (level >= s.printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
    if (s.depth > 0) return;
    ++s.depth;
    // A listener may add or remove listeners while called: call a copy, not the stored one,
    // and let removal only empty entries until this pass is over.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
        // Emptied by removeListener during this pass. An entry added meanwhile sits at the end and
        // still gets this message, since size() is read anew each round.
        if (!s.listeners[i].listener) continue;
        Listener l = s.listeners[i].listener;
        l(level, message);
    }
    if (!s.messageListeners.empty()) {
        // The writer's calls, without dispatch and the write function that called it.
        const std::string trace = stackTrace(2);
        for (size_t i = 0; i < s.messageListeners.size(); ++i) {
            if (!s.messageListeners[i].listener) continue;
            MessageListener l = s.messageListeners[i].listener;
            l(message, trace, type);
        }
    }
    --s.depth;
    std::erase_if(s.listeners, [](const Entry& e) { return !e.listener; });
    std::erase_if(s.messageListeners, [](const MessageEntry& e) { return !e.listener; });
}

}  // namespace

void write(Level level, std::string_view message) {
    dispatch(level, message, typeOf(level));
}

void writeException(std::string_view message) {
    dispatch(Level::Error, message, MessageType::Exception);
}

void detail::writeFormatted(Level level, std::string_view subsystem, fmt::string_view format,
                            fmt::format_args args) {
    // Subsystem "TIME" with format "got {}" and 2 gives "TIME: got 2". The view handed to dispatch
    // points into this local buffer, so a listener must copy the text it wants to keep.
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{}: ", subsystem);
    fmt::vformat_to(std::back_inserter(line), format, args);
    dispatch(level, std::string_view(line.data(), line.size()), typeOf(level));
}

int addListener(Listener listener) {
    State& s = state();
    s.listeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

int addMessageListener(MessageListener listener) {
    State& s = state();
    s.messageListeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

void removeListener(int id) {
    State& s = state();
    for (auto& e : s.listeners)
        if (e.id == id) e.listener = nullptr;
    for (auto& e : s.messageListeners)
        if (e.id == id) e.listener = nullptr;
    // Erasing now would shift entries under the indices dispatch is using; it cleans up itself
    // when its pass ends.
    if (s.depth > 0) return;
    std::erase_if(s.listeners, [](const Entry& e) { return !e.listener; });
    std::erase_if(s.messageListeners, [](const MessageEntry& e) { return !e.listener; });
}

void setPrintLevel(Level level) {
    state().printLevel = level;
}

}  // namespace engine::log

#include "engine_interface/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <iterator>
#include <vector>

namespace engine::log {
namespace {

struct Entry {
    int id;
    Listener listener;
};

struct State {
    std::vector<Entry> listeners;
    int nextId = 1;
    Level printLevel = Level::Info;
    int depth = 0;  // a listener that logs must not recurse forever
};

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

void write(Level level, std::string_view message) {
    State& s = state();
    if (level >= s.printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
    if (s.depth > 0) return;
    ++s.depth;
    // A listener may add or remove listeners while called: call a copy, not the stored one,
    // and let removal only empty entries until this pass is over.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
        if (!s.listeners[i].listener) continue;
        Listener l = s.listeners[i].listener;
        l(level, message);
    }
    --s.depth;
    std::erase_if(s.listeners, [](const Entry& e) { return !e.listener; });
}

void detail::writeFormatted(Level level, std::string_view subsystem, fmt::string_view format,
                            fmt::format_args args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{}: ", subsystem);
    fmt::vformat_to(std::back_inserter(line), format, args);
    write(level, std::string_view(line.data(), line.size()));
}

int addListener(Listener listener) {
    State& s = state();
    s.listeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

void removeListener(int id) {
    State& s = state();
    for (auto& e : s.listeners)
        if (e.id == id) e.listener = nullptr;
    if (s.depth == 0) std::erase_if(s.listeners, [](const Entry& e) { return !e.listener; });
}

void setPrintLevel(Level level) {
    state().printLevel = level;
}

}  // namespace engine::log

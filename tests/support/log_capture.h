#pragma once
// Collects every log line written while it lives, with its level.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/log.h"

class LogCapture {
public:
    LogCapture()
        : id_(engine::log::addListener([this](engine::log::Level level, std::string_view m) {
              levels.push_back(level);
              lines.emplace_back(m);
          })) {}
    ~LogCapture() { engine::log::removeListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines written at error level, in order.
    std::vector<std::string> errors() const { return where(true); }
    /// The warnings, infos and debug lines, in order.
    std::vector<std::string> others() const { return where(false); }

    /// True when one line holds every one of `parts`.
    bool has(std::initializer_list<std::string_view> parts) const {
        for (auto& line : lines) {
            bool all = true;
            for (auto part : parts)
                all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    /// Every line, each ending in a newline, to show when a check fails.
    std::string all() const {
        std::string s;
        for (auto& line : lines)
            s += line + "\n";
        return s;
    }

    std::vector<std::string> lines;
    std::vector<engine::log::Level> levels;  // levels[i] is the level of lines[i]

private:
    std::vector<std::string> where(bool error) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < lines.size(); ++i)
            if ((levels[i] == engine::log::Level::Error) == error) found.push_back(lines[i]);
        return found;
    }

    int id_;
};

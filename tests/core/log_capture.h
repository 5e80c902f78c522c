#pragma once
// Collects every log message written while it exists.
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/log.h"

namespace core_test {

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

    /// True when one message holds every one of `parts`.
    bool has(std::initializer_list<std::string_view> parts) const {
        for (auto& line : lines) {
            bool all = true;
            for (auto part : parts)
                all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
    std::vector<engine::log::Level> levels;

private:
    int id_;
};

}  // namespace core_test

/*
 * Adds a log listener for as long as the object lives and sorts the lines it is handed into errors
 * and the rest.
 */
#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/log.h"

class LogCapture {
public:
    LogCapture()
        : id_(engine::log::addListener([this](engine::log::Level level, std::string_view m) {
              (level == engine::log::Level::Error ? errors : others).emplace_back(m);
          })) {}
    ~LogCapture() { engine::log::removeListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> others;  // warnings, infos, debug lines

private:
    // Declared last, so both vectors exist before the listener that fills them is added.
    int id_;
};

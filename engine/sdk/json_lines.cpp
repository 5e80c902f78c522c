/*
 * Writes and reads logs that hold one JSON object per line. The writer opens, appends to and
 * closes the file within a single call, while the reader walks it from the start and hands objects
 * to a callback. Both report trouble under the subsystem name their caller gives.
 */
#include "engine/sdk/json_lines.h"

#include <cstdio>
#include <fstream>

#include "engine_interface/log.h"
#include "engine_interface/platform.h"

namespace engine::sdk {

std::string dataFile(std::string_view name) {
    return engine::platform::dataFolder() + "/" + std::string(name);
}

void appendJsonLine(const std::string& path, const nlohmann::ordered_json& record,
                    std::string_view subsystem) {
    // Invalid UTF-8 is replaced, where dump would otherwise throw, and the indent of -1 keeps the
    // record on one line, as the reader needs.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        engine::log::error(subsystem, "cannot open '{}' to record an event", path);
        return;
    }
    bool ok =
        std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    // Closing flushes buffered bytes and can fail itself, so its result counts too; it comes first
    // in the expression so that a failed write still closes the file.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) engine::log::error(subsystem, "cannot write an event to '{}'", path);
}

void readJsonLines(const std::string& path, std::string_view subsystem,
                   const std::function<void(const nlohmann::json&, int line)>& take) {
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // With exceptions off, a malformed line yields a discarded value, which is no object and
        // so takes the warning path.
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object())
            take(record, number);
        else
            engine::log::warning(subsystem, "line {} of '{}' is no JSON record", number, path);
    }
}

}  // namespace engine::sdk

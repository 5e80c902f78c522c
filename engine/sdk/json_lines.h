#pragma once
// The stand-in services' logs: one JSON record a line, appended to a file of the data folder,
// where tests and developers read what the game did.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::sdk {

/// The file `name` in the data folder.
std::string dataFile(std::string_view name);

/// Appends `record` as one line; a file that cannot be written is logged under `subsystem`.
void appendJsonLine(const std::string& path, const nlohmann::ordered_json& record,
                    std::string_view subsystem);

/// Calls `take` with each line's record and its line number, oldest first; a line that is no
/// JSON object (a write cut short) is logged under `subsystem` and left out.
void readJsonLines(const std::string& path, std::string_view subsystem,
                   const std::function<void(const nlohmann::json&, int line)>& take);

}  // namespace engine::sdk

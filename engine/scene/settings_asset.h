#pragma once
#include <string>

#include "engine_interface/reflect.h"

namespace engine {

/// Reads a settings file into `record` if its type is `expected`; the error, or empty.
/// typeMatches: the file holds that type and was read.
std::string readSettingsFile(const std::string& assetsFolder, const std::string& relativePath,
                             const RecordInfo& expected, void* record, bool& typeMatches);

/// The checker's reading of a settings file, of whatever registered type it holds: it must
/// read cleanly and name a file for every asset field of its type; the error, or empty.
std::string checkSettingsFile(const std::string& assetsFolder, const std::string& relativePath);
/// The same check of a settings file's text; `relativePath` names it in the error.
std::string checkSettingsText(const std::string& text, const std::string& relativePath);

/// Reads a changed settings file ("settings/NAME.json") again into every record the game holds
/// of it (settings::shared); the error, or empty. A record is changed only by a clean read.
std::string reloadSharedSettings(const std::string& assetsFolder, const std::string& relativePath);

}  // namespace engine

#pragma once
#include <string>

#include "engine_interface/reflect.h"

namespace engine {

/// Reads a settings file into `record` (or a scratch record when null) if its type is
/// `expected` (any registered type when null); the error, or empty. typeMatches: it was read.
std::string readSettingsFile(const std::string& assetsFolder, const std::string& relativePath,
                             const RecordInfo* expected, void* record, bool& typeMatches);

}  // namespace engine

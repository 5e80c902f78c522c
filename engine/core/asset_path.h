#pragma once
// Where assets named by scene data live: always inside the current world's assets folder.
#include <string>
#include <string_view>

namespace engine {

/// The current world's assets folder (the built-in one when no world exists).
std::string assetsFolder();
/// The file of an asset named relative to the assets folder; empty, with a log line prefixed
/// by `module`, when the name is absolute or climbs out with "..".
std::string assetFile(std::string_view relativePath, std::string_view module);

}  // namespace engine

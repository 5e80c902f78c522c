#pragma once
// Where the app keeps its files: stored settings, the device id, logs of the stand-in SDKs.
#include <string>

namespace engine::platform {

/// Uses `folder` (from --data-dir) instead of the per-user default, making it when missing.
/// A folder that cannot be made or written in is refused, with nothing changed or left behind:
/// the problem, naming the folder, or empty when the folder is now in use.
std::string setDataFolder(std::string folder);

/// The per-user default: $XDG_DATA_HOME/shopkeep, else ~/.local/share/shopkeep.
std::string defaultDataFolder();

}  // namespace engine::platform

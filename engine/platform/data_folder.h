#pragma once
// Where the app keeps its files: stored settings, the device id, logs of the stand-in SDKs.
#include <string>

namespace engine::platform {

/// Uses `folder` (from --data-dir) instead of the per-user default; creates it when missing
/// and falls back to the default, with a logged error, when it cannot be made.
void setDataFolder(std::string folder);

/// The per-user default: $XDG_DATA_HOME/shopkeep, else ~/.local/share/shopkeep.
std::string defaultDataFolder();

}  // namespace engine::platform

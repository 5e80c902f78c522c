#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine_interface/log.h"
#include "engine_interface/platform.h"

namespace engine::platform {

namespace {

std::string& chosenFolder() {
    static std::string folder;
    return folder;
}

bool makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::is_directory(folder)) return true;
    log::error("PLATFORM: cannot create the data folder '" + folder +
               "': " + (error ? error.message() : "not a directory"));
    return false;
}

}  // namespace

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/shopkeep";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/shopkeep";
    // No home at all (a bare service account): the working folder is all there is.
    return std::filesystem::current_path().string() + "/shopkeep";
}

void setDataFolder(std::string folder) {
    if (!folder.empty() && makeFolder(folder)) {
        chosenFolder() = std::move(folder);
        return;
    }
    if (folder.empty()) log::error("PLATFORM: the data folder given is empty");
    std::string fallback = defaultDataFolder();
    log::warning("PLATFORM: using the default data folder '" + fallback + "'");
    makeFolder(fallback);
    chosenFolder() = std::move(fallback);
}

const std::string& dataFolder() {
    std::string& folder = chosenFolder();
    if (folder.empty()) {
        folder = defaultDataFolder();
        makeFolder(folder);
    }
    return folder;
}

}  // namespace engine::platform

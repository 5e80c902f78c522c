#include "engine/platform/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Makes a file in the folder and removes it again: the one test of writing that holds for
// every user, root included, and for read-only file systems.
std::string writeProblem(const std::string& folder) {
    std::string probe = folder + "/.write-test-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

// Makes the folder when missing and tries writing in it: the problem, naming it, or empty.
std::string prepare(const std::string& folder) {
    const std::string quoted = "the data folder '" + folder + "'";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        return "cannot create " + quoted + ": " + (error ? error.message() : "not a folder");
    if (std::string problem = writeProblem(folder); !problem.empty())
        return "cannot write in " + quoted + ": " + problem;
    return {};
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

std::string setDataFolder(std::string folder) {
    if (folder.empty()) return "the data folder given is empty";
    if (std::string problem = prepare(folder); !problem.empty()) return problem;
    chosenFolder() = std::move(folder);
    return {};
}

const std::string& dataFolder() {
    std::string& folder = chosenFolder();
    if (folder.empty()) {
        folder = defaultDataFolder();
        if (std::string problem = prepare(folder); !problem.empty())
            log::error("PLATFORM", "{}", problem);
    }
    return folder;
}

}  // namespace engine::platform

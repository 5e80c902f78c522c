// Links handed to the system's opener program, started without a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/link_opener.h"
#include "engine_interface/log.h"

extern char** environ;

namespace engine::platform {

namespace {

std::string& opener() {
    static std::string program = "xdg-open";
    return program;
}

}  // namespace

void setLinkOpener(std::string program) {
    opener() = std::move(program);
}

bool launchLink(const std::string& url) {
    std::string program = opener();
    std::string link = url;
    // No shell: the link is one argument of the opener, whatever it contains.
    std::array<char*, 3> argv = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        log::error("PLATFORM", "cannot start link opener '{}': {}", program, std::strerror(result));
        return false;
    }
    // Reaped aside so that the frame never waits on the opener and no zombie stays behind.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine::platform

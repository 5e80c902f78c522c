#include "engine/platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/printable.h"
#include "engine/platform/url_scheme.h"
#include "engine_interface/log.h"
#include "engine_interface/platform.h"

extern char** environ;

namespace engine::platform {

namespace {

std::string& opener() {
    static std::string program = "xdg-open";
    return program;
}

// Whitespace and control characters have no place in a link and would let a crafted one be
// read as more than one argument by whatever the opener hands it to.
bool hasBadCharacter(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

bool isAllowed(std::string_view url) {
    if (hasBadCharacter(url)) return false;
    for (std::string_view scheme : {"market://", "https://", "http://"})
        if (hasScheme(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

}  // namespace

void setLinkOpener(std::string program) {
    opener() = std::move(program);
}

bool openUrl(std::string_view url) {
    if (!isAllowed(url)) {
        log::error("PLATFORM",
                   "refused to open link '{}': only market://, https:// and http:// links without "
                   "spaces or control characters are opened",
                   printable(url));
        return false;
    }
    std::string program = opener();
    std::string link(url);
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

#include "engine/platform/link_opener.h"

#include "engine/platform/printable.h"
#include "engine/platform/url_scheme.h"
#include "engine_interface/log.h"
#include "engine_interface/platform.h"

namespace engine::platform {

namespace {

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

bool openUrl(std::string_view url) {
    if (!isAllowed(url)) {
        log::error("PLATFORM",
                   "refused to open link '{}': only market://, https:// and http:// links without "
                   "spaces or control characters are opened",
                   printable(url));
        return false;
    }
    return launchLink(std::string(url));
}

}  // namespace engine::platform

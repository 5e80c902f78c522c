#include "engine/platform/link_opener.h"

#include "engine_interface/log.h"
#include "engine_interface/platform.h"

namespace engine::platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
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
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

// For the log: a refused link may hold anything, so control bytes are shown as \xNN.
std::string printable(std::string_view url) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 0xF];
        } else {
            text += char(c);
        }
    }
    return text;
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

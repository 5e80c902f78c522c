/*
 * Escapes control bytes and shortens long input, so outside text cannot break up a log line.
 */
#include "engine/platform/printable.h"

namespace engine::platform {

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The limit counts bytes read, not written: 200 newlines come out as 800 characters.
    const bool cut = text.size() > kMaxQuoted;
    std::string shown;
    for (unsigned char c : text.substr(0, kMaxQuoted)) {
        if (c < 0x20 || c == 0x7F) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
        } else {
            shown += char(c);
        }
    }
    if (cut) shown += "...";
    return shown;
}

}  // namespace engine::platform

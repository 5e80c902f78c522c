// Links opened in a new browser tab, apart from the game's page (no opener, no referrer).
#include <emscripten.h>

#include "engine/platform/link_opener.h"

namespace engine::platform {

bool launchLink(const std::string& url) {
    // A tap's activation lasts a few seconds, so the frame after it may still open a tab. With
    // 'noopener' the browser answers null whether or not it did, so there is nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    return true;
}

}  // namespace engine::platform

#include "engine/platform/data_folder_sync.h"

#include <emscripten.h>

namespace engine::platform {

void keepDataFolder() {
    // The page's script (browser/page.js) mounts the folder and copies it out.
    EM_ASM({ Module['keepDataFolder'](); });
}

}  // namespace engine::platform

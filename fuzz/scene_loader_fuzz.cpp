// Fuzz target: one scene or template file's text through the loader, as a scene of the game's
// own types would be built (templates it names come from the built-in assets). Any text gives
// either roots or an error, never a crash, and nothing is left of a failed build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerTypes();
    engine::log::setPrintLevel(engine::log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::JsonSceneLoader loader(SHOPKEEP_ASSETS_DIR);  // afresh: no templates kept between runs
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::Object*> roots;
    std::string error;
    if (loader.buildText(text, "scenes/fuzz.json", roots, error))
        for (engine::Object* root : roots)
            engine::World::discardDormant(root);
    return 0;
}

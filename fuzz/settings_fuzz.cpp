// Fuzz target: one settings file's text through the checker's reading of it (its type looked up,
// every field read into a fresh record, every asset named): an error or a clean record, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/engine_modules.h"
#include "engine/scene/settings_asset.h"
#include "engine_interface/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerTypes();
    engine::log::setPrintLevel(engine::log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::checkSettingsText(text, "settings/fuzz.json");
    return 0;
}

#pragma once
// The app's world as the program makes it, headless or drawing into a window: every type
// registered, the data folder pointed at `dataFolder` (before the store opens there), and the
// app's engine modules.
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"

inline std::unique_ptr<engine::World> makeAppWorld(const std::string& dataFolder,
                                                   std::string assetsFolder = SHOPKEEP_ASSETS_DIR,
                                                   engine::Window* window = nullptr) {
    registerTypes();
    engine::platform::setDataFolder(dataFolder);
    auto world = std::make_unique<engine::World>(
        engine::WorldOptions{.assetsFolder = std::move(assetsFolder), .headless = !window});
    addEngineModules(*world, AppOptions{.headless = !window}, window);
    return world;
}

inline std::unique_ptr<engine::World> makeAppWorld(const std::string& dataFolder,
                                                   engine::Window* window) {
    return makeAppWorld(dataFolder, SHOPKEEP_ASSETS_DIR, window);
}

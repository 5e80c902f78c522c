#include "app/engine_modules.h"

#include "engine/input/input_module.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/platform.h"

bool addEngineModules(engine::World& world, const AppOptions& options) {
    world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(world.options().assetsFolder));
    world.addModule(std::make_unique<engine::InputModule>());
    world.addModule(std::make_unique<engine::PrefsStore>(engine::platform::dataFolder()));
    return true;
}

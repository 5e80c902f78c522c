#include "app/engine_modules.h"

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/sdk/ad_networks.h"
#include "engine/ui/ui_module.h"
#include "engine/web/web_module.h"
#include "engine_interface/platform.h"
#include "game_common/prefs_constants.h"

void addEngineModules(engine::World& world, const AppOptions& options, engine::Window* window) {
    world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(world.options().assetsFolder));
    // In frame order: input first, stored settings last so that they commit the whole frame.
    world.addModule(std::make_unique<engine::InputModule>());
    // Agents move before the physics step, so bodies follow them in the same step.
    world.addModule(
        std::make_unique<engine::NavigationModule>(engine::platform::dataFolder() + "/navcache"));
    world.addModule(std::make_unique<engine::PhysicsModule>());
    world.addModule(std::make_unique<engine::audio::AudioModule>(options.headless));
    world.addModule(std::make_unique<engine::animation::AnimationModule>());
    // The ad networks draw on the UI's overlay, so their frame work comes before the UI's.
    world.addModule(std::make_unique<engine::ads::AdNetworks>());
    world.addModule(std::make_unique<engine::UiModule>());
    world.addModule(std::make_unique<engine::Renderer>(window));
    // A headless run stays deterministic and reaches no network: its requests fail at once.
    if (!options.headless) world.addModule(std::make_unique<engine::WebModule>());
    // The coins go first when the disk has no room for a frame's writes.
    world.addModule(std::make_unique<engine::PrefsStore>(
        engine::platform::dataFolder(),
        std::vector<std::string>{std::string(PrefsConstants::TOTAL_COINS)}));
}

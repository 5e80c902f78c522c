/*
 * Registers the engine's types and then those of each game module, all through one call to
 * registerTypes. The engine's types are listed here one by one, while each module's list sits
 * behind its own register function. Nothing in this code finds types by itself, so a new engine
 * type needs its own line and a new module its own call.
 */
#include "ads_analytics/ads_analytics_types.h"
#include "app/engine_modules.h"
#include "app_flow/app_flow_types.h"
#include "characters/characters_types.h"
#include "engine/sdk/ad_network_settings.h"
#include "engine_interface/animation.h"
#include "engine_interface/audio.h"
#include "engine_interface/navigation.h"
#include "engine_interface/persistent_objects.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"
#include "engine_interface/render.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"
#include "level_play/level_play_types.h"
#include "shop_trading/shop_trading_types.h"
#include "story/story_types.h"
#include "world_aids/world_aids_types.h"

namespace {

// Each type is a template argument, so its header has to be included above. ads::NetworkSettings
// goes through recordOf instead of registerType, and the record it returns is dropped.
void registerEngineTypes() {
    using namespace engine;
    registerType<PersistentObjects>();
    registerType<Animator>();
    registerType<AudioSource>();
    registerType<Collider>();
    registerType<Rigidbody>();
    registerType<NavMeshSurface>();
    registerType<NavMeshAgent>();
    registerType<PlayerCharacter>();
    registerType<ThirdPersonCamera>();
    registerType<Camera>();
    registerType<MeshRenderer>();
    registerType<LineRenderer>();
    registerType<Light>();
    registerType<Canvas>();
    registerType<CanvasScaler>();
    registerType<RectTransform>();
    registerType<Image>();
    registerType<Text>();
    registerType<Button>();
    registerType<Toggle>();
    registerType<Slider>();
    registerType<InputField>();
    registerType<Joystick>();
    registerType<TouchPad>();
    registerType<LineChart>();
    (void)recordOf<ads::NetworkSettings>();
}

}  // namespace

// The one entry point: registerEngineTypes is local to this file, and its types go in before any
// module's.
void registerTypes() {
    registerEngineTypes();
    registerAppFlowTypes();
    registerLevelPlayTypes();
    registerShopTradingTypes();
    registerAdsAnalyticsTypes();
    registerStoryTypes();
    registerCharactersTypes();
    registerWorldAidsTypes();
}

/*
 * Registers five component types with the engine one after another, then calls recordOf for
 * EnvironmentSectors and discards the result, so that call can matter only for its side effects.
 */
#include "world_aids/world_aids_types.h"

#include "world_aids/gui_functions.h"
#include "world_aids/map_live_navigation_system.h"
#include "world_aids/performance_handler.h"
#include "world_aids/screen_resolution_handler.h"
#include "world_aids/screen_shot_script.h"

void registerWorldAidsTypes() {
    engine::registerType<ScreenResolutionHandler>();
    engine::registerType<MapLiveNavigationSystem>();
    engine::registerType<PerformanceHandler>();
    engine::registerType<GuiFunctions>();
    engine::registerType<AdsPackage::Utilities::ScreenShotScript>();
    (void)engine::recordOf<EnvironmentSectors>();
}

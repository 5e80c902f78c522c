#include "world_aids/world_aids_types.h"

#include "world_aids/screen_resolution_handler.h"

void registerWorldAidsTypes() {
    engine::registerType<ScreenResolutionHandler>();
}

#include "world_aids/world_aids_types.h"

#include "world_aids/game_extras_handler.h"
#include "world_aids/screen_resolution_handler.h"

void registerWorldAidsTypes() {
    engine::registerType<ScreenResolutionHandler>();
    engine::registerType<GameExtrasHandler>();
}

#include "app/engine_modules.h"
#include "app_flow/game_settings.h"

void registerTypes() {
    (void)engine::recordOf<AdsPackage::GameSettings>();
}

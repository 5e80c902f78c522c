#include "app_flow/app_flow_types.h"

#include "app_flow/game_settings.h"
#include "app_flow/sound_manager.h"

void registerAppFlowTypes() {
    (void)engine::recordOf<AdsPackage::GameSettings>();
    engine::registerType<AdsPackage::SoundManager>();
}

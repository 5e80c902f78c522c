#include "app_flow/app_flow_types.h"

#include "app_flow/sound_manager.h"
#include "game_common/game_settings.h"

void registerAppFlowTypes() {
    (void)engine::recordOf<AdsPackage::GameSettings>();
    engine::registerType<AdsPackage::SoundManager>();
}

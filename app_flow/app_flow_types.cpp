#include "app_flow/app_flow_types.h"

#include "app_flow/exit_dialog_button_handler.h"
#include "app_flow/game_back_handler.h"
#include "app_flow/game_complete_button_handler.h"
#include "app_flow/game_play_button_handler.h"
#include "app_flow/loading_manager.h"
#include "app_flow/sound_manager.h"
#include "game_common/game_settings.h"

void registerAppFlowTypes() {
    (void)engine::recordOf<AdsPackage::GameSettings>();
    engine::registerType<AdsPackage::SoundManager>();
    engine::registerType<AdsPackage::LoadingManager>();
    engine::registerType<AdsPackage::GamePlayButtonHandler>();
    engine::registerType<AdsPackage::GameCompleteButtonHandler>();
    engine::registerType<AdsPackage::GameBackHandler>();
    engine::registerType<AdsPackage::ExitDialogButtonHandler>();
}

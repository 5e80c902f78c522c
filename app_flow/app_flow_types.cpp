/*
 * Hands the app-flow types to the engine one explicit call at a time, three with recordOf and the
 * rest with registerType. It keeps no state and tests nothing; the includes are there because each
 * call needs the complete type. A component added to this folder needs its own line here to become
 * known in the same way.
 */
#include "app_flow/app_flow_types.h"

#include "app_flow/coin_counter.h"
#include "app_flow/coin_manager.h"
#include "app_flow/exit_dialog_button_handler.h"
#include "app_flow/game_back_handler.h"
#include "app_flow/game_complete_button_handler.h"
#include "app_flow/game_play_button_handler.h"
#include "app_flow/garage_manager.h"
#include "app_flow/level_manager.h"
#include "app_flow/loading_manager.h"
#include "app_flow/main_menu_button_handler.h"
#include "app_flow/pause_shortcut.h"
#include "app_flow/rate_dialog_button_handler.h"
#include "app_flow/rate_us_dialog.h"
#include "app_flow/rewarded_video_handler.h"
#include "app_flow/selection_screens_manager.h"
#include "app_flow/settings_opener.h"
#include "app_flow/settings_screen.h"
#include "app_flow/sound_manager.h"
#include "app_flow/welcome_bonus.h"
#include "game_common/game_settings.h"

// The three recordOf calls are made for their effect alone: what they return is dropped, which the
// casts to void make plain.
void registerAppFlowTypes() {
    (void)engine::recordOf<AdsPackage::GameSettings>();
    (void)engine::recordOf<AdsPackage::CarWithProperties>();
    (void)engine::recordOf<AdsPackage::ColorWithProperties>();
    engine::registerType<AdsPackage::SoundManager>();
    engine::registerType<AdsPackage::LoadingManager>();
    engine::registerType<AdsPackage::GamePlayButtonHandler>();
    engine::registerType<AdsPackage::GameCompleteButtonHandler>();
    engine::registerType<AdsPackage::GameBackHandler>();
    engine::registerType<AdsPackage::ExitDialogButtonHandler>();
    engine::registerType<AdsPackage::CoinManager>();
    // Scene data is not its only source: CoinManager adds one in code to a counting text that has
    // none.
    engine::registerType<AdsPackage::CoinCounter>();
    engine::registerType<AdsPackage::WelcomeBonus>();
    // Its header comes in by way of coin_manager.h, which holds a reference to one.
    engine::registerType<AdsPackage::AnimateText>();  // the wallet's floating text
    engine::registerType<AdsPackage::MainMenuButtonHandler>();
    engine::registerType<AdsPackage::SelectionScreensManager>();
    engine::registerType<AdsPackage::LevelManager>();
    engine::registerType<AdsPackage::RateUsDialog>();
    engine::registerType<AdsPackage::RateDialogButtonHandler>();
    engine::registerType<AdsPackage::GarageManager>();
    engine::registerType<AdsPackage::RewardedVideoHandler>();
    engine::registerType<AdsPackage::SettingsOpener>();
    engine::registerType<AdsPackage::SettingsScreen>();
    engine::registerType<AdsPackage::PauseShortcut>();
}

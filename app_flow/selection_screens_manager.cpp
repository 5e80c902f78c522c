/*
 * Switches between the two panels of the selection scene and leaves it for play, the main menu or
 * the garage. The choice travels to the next scene in stored values: start() clears level and
 * mode, and startFreeMode() then raises the mode flag before it asks for the load. Scene changes
 * go through loadThroughLoadingScene(), which refuses while another one is pending.
 */
#include "app_flow/selection_screens_manager.h"

#include "app_flow/scene_hand_over.h"
#include "engine_interface/prefs.h"
#include "game_common/ad_moments.h"
#include "game_common/button_feedback.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

namespace AdsPackage {

void SelectionScreensManager::awake() {
    Instance = this;
}

void SelectionScreensManager::start() {
    // Clears what an earlier visit stored; without this a free mode chosen once would still be set
    // when the player next starts a level.
    engine::prefs::setInt(PrefsConstants::SELECTED_LEVEL, 0);
    engine::prefs::setInt(PrefsConstants::FREE_MODE, 0);
}

void SelectionScreensManager::showLevelSelectionPanel() {
    playClickSound();
    setActive(gameModePanel, false);
    setActive(levelSelectionPanel, true);
}

void SelectionScreensManager::showGameModePanel() {
    playClickSound();
    setActive(gameModePanel, true);
    setActive(levelSelectionPanel, false);
}

void SelectionScreensManager::startGamePlay() {
    playClickSound();
    // Writes no mode itself: the 0 stored by start() is what marks this as level play.
    loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME());
}

void SelectionScreensManager::startFreeMode() {
    playClickSound();
    // With the default of 5, a stored count of 4 shows the notice and stays here, while 5 goes on
    // to free mode.
    if (engine::prefs::getInt(PrefsConstants::UNLOCKED_LEVELS_COUNT) < levelToUnlockForFreeMode) {
        setActive(noticeScreen, true);
        return;
    }
    // Stored before the load is asked for, so the gameplay scene finds the mode already set.
    engine::prefs::setInt(PrefsConstants::FREE_MODE, 1);
    loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME());
}

void SelectionScreensManager::NoticeOkButton() {
    playClickSound();
    setActive(noticeScreen, false);
}

void SelectionScreensManager::backToMainMenu() {
    loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME());
    playClickSound();
    announceBackToHome();
}

void SelectionScreensManager::backToGarage() {
    loadThroughLoadingScene(PrefsConstants::GARAGE_SCENE_NAME());
    playClickSound();
}

void SelectionScreensManager::reflect(engine::Reflect<SelectionScreensManager>& r) {
    r.field<&SelectionScreensManager::levelToUnlockForFreeMode>("levelToUnlockForFreeMode")
        .field<&SelectionScreensManager::noticeScreen>("noticeScreen")
        .field<&SelectionScreensManager::levelSelectionPanel>("levelSelectionPanel")
        .field<&SelectionScreensManager::gameModePanel>("gameModePanel")
        .op<&SelectionScreensManager::showLevelSelectionPanel>("showLevelSelectionPanel")
        .op<&SelectionScreensManager::showGameModePanel>("showGameModePanel")
        .op<&SelectionScreensManager::startGamePlay>("startGamePlay")
        .op<&SelectionScreensManager::startFreeMode>("startFreeMode")
        .op<&SelectionScreensManager::NoticeOkButton>("NoticeOkButton")
        .op<&SelectionScreensManager::backToMainMenu>("backToMainMenu")
        .op<&SelectionScreensManager::backToGarage>("backToGarage");
}

}  // namespace AdsPackage

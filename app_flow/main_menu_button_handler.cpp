/*
 * Answers the main menu's buttons. Play and garage go through the loading scene, while the other
 * three open a link outside the app. Apart from the garage button, the handlers then post their
 * own event and play the click sound.
 */
#include "app_flow/main_menu_button_handler.h"

#include "app_flow/scene_hand_over.h"
#include "app_flow/store_links.h"
#include "engine_interface/platform.h"
#include "game_common/button_feedback.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

// Despite its name this requests the gameplay scene, with no stop at a level selection.
void MainMenuButtonHandler::startLevelSelection() {
    loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME());
    postEvent(GameEvent::PlayBtn);
    playClickSound();
}

// Unlike the other buttons, this one posts no event and plays no click.
void MainMenuButtonHandler::startGarage() {
    loadThroughLoadingScene(PrefsConstants::GARAGE_SCENE_NAME());
}

// A link the system cannot open changes nothing else: the event and the click still follow.
void MainMenuButtonHandler::moreAppsButtonPressed() {
    engine::platform::openUrl(developerPageLink());
    postEvent(GameEvent::MoreGameBtn);
    playClickSound();
}

void MainMenuButtonHandler::privacyPolicyButtonPressed() {
    engine::platform::openUrl(privacyPolicyLink());
    postEvent(GameEvent::PrivacyBtn);
    playClickSound();
}

// Opens the same store page as the rate-us dialog's button, but writes nothing to the prefs.
void MainMenuButtonHandler::rateUsButtonPressed() {
    engine::platform::openUrl(appStorePageLink());
    postEvent(GameEvent::RateUsBtn);
    playClickSound();
}

void MainMenuButtonHandler::reflect(engine::Reflect<MainMenuButtonHandler>& r) {
    r.op<&MainMenuButtonHandler::startLevelSelection>("startLevelSelection")
        .op<&MainMenuButtonHandler::startGarage>("startGarage")
        .op<&MainMenuButtonHandler::moreAppsButtonPressed>("moreAppsButtonPressed")
        .op<&MainMenuButtonHandler::privacyPolicyButtonPressed>("privacyPolicyButtonPressed")
        .op<&MainMenuButtonHandler::rateUsButtonPressed>("rateUsButtonPressed");
}

}  // namespace AdsPackage

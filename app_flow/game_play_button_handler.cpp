/*
 * Handles the buttons of a level in play and of its pause screen. Pausing changes three things
 * together, the screen, the time scale and the listener volume, and resuming turns all three back.
 * Restart and home leave the scene instead, so they restore only the scale and the volume.
 */
#include "app_flow/game_play_button_handler.h"

#include "app_flow/scene_hand_over.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"
#include "engine_interface/time.h"
#include "game_common/ad_moments.h"
#include "game_common/button_feedback.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

void GamePlayButtonHandler::PauseBtnClicked() {
    showPauseScreen(true);
    engine::time::setTimeScale(GameSettings::getPausedTimeScale());
    playClickSound();
    announceGamePause();
    engine::audio::setListenerVolume(0);
    postEvent(GameEvent::PauseBtn);
}

void GamePlayButtonHandler::ResumeBtnClicked() {
    showPauseScreen(false);
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
    playClickSound();
    engine::audio::setListenerVolume(1);
    postEvent(GameEvent::ResumeBtn);
}

void GamePlayButtonHandler::RestartBtnClicked() {
    playClickSound();
    // On false the pause screen, the time scale and the volume stay as they are, so the player is
    // still in the same pause.
    if (!loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME())) return;
    // Scale and volume outlast the scene: without these two lines, leaving from the pause screen
    // would start the next scene paused and silent.
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
    engine::audio::setListenerVolume(1);
}

void GamePlayButtonHandler::BackToHomeBtnClicked() {
    playClickSound();
    if (!loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME())) return;
    announceBackToHome();
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
    engine::audio::setListenerVolume(1);
    postEvent(GameEvent::HomeBtn);
}

void GamePlayButtonHandler::showPauseScreen(bool shown) {
    // A missing screen is only logged; the callers go on and still change time and sound.
    if (auto* screen = pauseScreen.get())
        screen->setActive(shown);
    else
        engine::log::write(engine::log::Level::Error, "Pause Screen Missing!!!");
}

void GamePlayButtonHandler::reflect(engine::Reflect<GamePlayButtonHandler>& r) {
    using H = GamePlayButtonHandler;
    r.field<&H::pauseScreen>("pauseScreen")
        .op<&H::PauseBtnClicked>("PauseBtnClicked")
        .op<&H::ResumeBtnClicked>("ResumeBtnClicked")
        .op<&H::RestartBtnClicked>("RestartBtnClicked")
        .op<&H::BackToHomeBtnClicked>("BackToHomeBtnClicked");
}

}  // namespace AdsPackage

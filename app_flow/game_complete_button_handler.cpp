/*
 * Shows how the level ended and leads on from there. start reads the static levelCompleteStatus of
 * GameManager, opens the matching screen, passes the result to the rate-us count and plays its
 * sound. Each button clicks, asks for its scene through the loading scene and, only when that
 * returns true, goes on to end the pause. awake reads the number of levels that caps the
 * next-level button.
 */
#include "app_flow/game_complete_button_handler.h"

#include <algorithm>

#include "app_flow/rate_us_dialog.h"
#include "app_flow/scene_hand_over.h"
#include "app_flow/sound_manager.h"
#include "engine_interface/audio.h"
#include "engine_interface/prefs.h"
#include "engine_interface/time.h"
#include "game_common/ad_moments.h"
#include "game_common/button_feedback.h"
#include "game_common/game_constants.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "level_play/game_manager.h"

namespace AdsPackage {

void GameCompleteButtonHandler::awake() {
    totalLevels = engine::prefs::getInt(PrefsConstants::TOTAL_LEVELS, kDefaultTotalLevels);
}

void GameCompleteButtonHandler::start() {
    const bool won = GameManager::levelCompleteStatus == LevelCompleteStatus::Successful;
    // With neither a win nor a loss on record, no screen opens, nothing is counted and no sound
    // plays.
    if (!won && GameManager::levelCompleteStatus != LevelCompleteStatus::Fail) return;
    setActive(won ? levelCompleteScreen : levelFailedScreen, true);
    if (auto* rateUs = RateUsDialog::Instance.get()) {
        if (won)
            rateUs->addRateUsCount();
        else
            rateUs->subtractRateUsCount();
    }
    if (auto* sound = SoundManager::Instance.get())
        sound->PlayClip(won ? GameSettings::getSuccessfulEventSound()
                            : GameSettings::getUnSuccessfulEventSound());
}

void GameCompleteButtonHandler::NextLevelBtnClicked() {
    playClickSound();
    // The stored level moves on only after the load was accepted; a press that gets false leaves
    // it alone.
    if (!loadThroughLoadingScene(PrefsConstants::LEVEL_SELECTION_SCENE_NAME())) return;
    const int next =
        GameConstants::AddSaturated(engine::prefs::getInt(PrefsConstants::SELECTED_LEVEL), 1);
    // Levels count from 0: with 10 levels, 3 leads to 4, while 9 gives 10 and is cut back to 9.
    // The outer max keeps the result at 0 when the stored total is 0 or less, where the cap itself
    // would be negative.
    engine::prefs::setInt(PrefsConstants::SELECTED_LEVEL,
                          std::max(0, std::min(next, totalLevels - 1)));
    leavePause();
}

void GameCompleteButtonHandler::BackToHomeBtnClicked() {
    playClickSound();
    if (!loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME())) return;
    leavePause();
    announceBackToHome();
}

void GameCompleteButtonHandler::RestartBtnClicked() {
    playClickSound();
    if (!loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME())) return;
    leavePause();
}

// Every way out of this scene plays on at full speed and with sound, also after a level that
// ended while the pause screen had muted the app.
void GameCompleteButtonHandler::leavePause() {
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
    engine::audio::setListenerVolume(1);
}

void GameCompleteButtonHandler::reflect(engine::Reflect<GameCompleteButtonHandler>& r) {
    using H = GameCompleteButtonHandler;
    r.field<&H::levelCompleteScreen>("levelCompleteScreen")
        .field<&H::levelFailedScreen>("levelFailedScreen")
        .op<&H::NextLevelBtnClicked>("NextLevelBtnClicked")
        .op<&H::BackToHomeBtnClicked>("BackToHomeBtnClicked")
        .op<&H::RestartBtnClicked>("RestartBtnClicked");
}

}  // namespace AdsPackage

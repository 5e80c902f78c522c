#include "level_play/starting_anim_handler.h"

#include "engine_interface/prefs.h"
#include "game_common/button_feedback.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "level_play/game_manager.h"
#include "level_play/ui_toggle_handler.h"

namespace {

std::string completedKey() {
    return PrefsConstants::FirstTimeUseKey(StartingAnimHandler::STARTING_ANIM);
}

}  // namespace

void StartingAnimHandler::start() {
    // Once per install, on the game manager's flag: a later visit goes straight to play.
    if (!isToShowAnim || engine::prefs::getInt(PrefsConstants::Starting_Animation) != 0) return;
    setActive(startingAnimation, true);
    setActive(skipBtn, engine::prefs::getInt(completedKey()) == 1);
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
}

void StartingAnimHandler::skipBtnPressed() {
    onSkipAnim.raise();
    playClickSound();
    startRoutine(skipAnimation());
}

engine::Routine StartingAnimHandler::skipAnimation() {
    co_await engine::wait::seconds(kSkipSeconds);
    onAnimComplete();
}

void StartingAnimHandler::onAnimComplete() {
    // Its end event, the skip and the game manager's clock each end it; it ends once, with
    // play set up in the same frame.
    if (ended) return;
    ended = true;
    onCompleteAnim.raise();
    setActive(startingAnimation, false);
    setActive(skipBtn, false);
    engine::prefs::setInt(completedKey(), 1);
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->enableUI();
    if (GameManager::Instance) GameManager::Instance->StopAnimation();
}

void StartingAnimHandler::reflect(engine::Reflect<StartingAnimHandler>& r) {
    r.field<&StartingAnimHandler::isToShowAnim>("isToShowAnim")
        .field<&StartingAnimHandler::startingAnimation>("startingAnimation")
        .field<&StartingAnimHandler::skipBtn>("skipBtn")
        .field<&StartingAnimHandler::onCompleteAnim>("onCompleteAnim")
        .field<&StartingAnimHandler::onSkipAnim>("onSkipAnim")
        .op<&StartingAnimHandler::skipBtnPressed>("skipBtnPressed")
        .op<&StartingAnimHandler::onAnimComplete>("onAnimComplete");
}

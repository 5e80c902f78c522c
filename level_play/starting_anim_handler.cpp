#include "level_play/starting_anim_handler.h"

#include "app_flow/sound_manager.h"
#include "characters/camera_control.h"
#include "engine_interface/prefs.h"
#include "level_play/prefs_constants.h"
#include "level_play/scene_objects.h"
#include "level_play/ui_toggle_handler.h"
#include "shop_trading/customer_spawn_handler.h"
#include "story/black_out_fade_in_out.h"

namespace {

std::string completedKey() {
    return PrefsConstants::FirstTimeUseKey(StartingAnimHandler::STARTING_ANIM);
}

}  // namespace

void StartingAnimHandler::start() {
    if (!isToShowAnim) return;
    setActive(startingAnimation, true);
    setActive(skipBtn, engine::prefs::getInt(completedKey()) == 1);
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
}

void StartingAnimHandler::skipBtnPressed() {
    if (BlackOutFadeInOut::Instance) BlackOutFadeInOut::Instance->fadeIn();
    if (AdsPackage::SoundManager::Instance)
        AdsPackage::SoundManager::Instance->playButtonClickSound();
    startRoutine(skipAnimation());
}

engine::Routine StartingAnimHandler::skipAnimation() {
    co_await engine::wait::seconds(kSkipSeconds);
    onAnimComplete();
}

void StartingAnimHandler::onAnimComplete() {
    onCompleteAnim.raise();
    setActive(startingAnimation, false);
    setActive(skipBtn, false);
    engine::prefs::setInt(completedKey(), 1);
    if (engine::prefs::getInt(PrefsConstants::GuideLine_Complete) == 1 &&
        CustomerSpawnHandler::instance)
        CustomerSpawnHandler::instance->CustomerSpawn();
    if (CameraPositionController::Instance) CameraPositionController::Instance->turnOffCamera();
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->enableUI();
}

void StartingAnimHandler::reflect(engine::Reflect<StartingAnimHandler>& r) {
    r.field<&StartingAnimHandler::isToShowAnim>("isToShowAnim")
        .field<&StartingAnimHandler::startingAnimation>("startingAnimation")
        .field<&StartingAnimHandler::skipBtn>("skipBtn")
        .field<&StartingAnimHandler::onCompleteAnim>("onCompleteAnim")
        .op<&StartingAnimHandler::skipBtnPressed>("skipBtnPressed")
        .op<&StartingAnimHandler::onAnimComplete>("onAnimComplete");
}

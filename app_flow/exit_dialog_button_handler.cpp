/*
 * Answers the two buttons of the exit dialog. start picks the question from exitDialogScene, so
 * GameBackHandler sets that right after making the copy. The no button puts back the time scale
 * stored at opening and reports to GameBackHandler, whose next back key then opens a new dialog
 * instead of trying to close this one.
 */
#include "app_flow/exit_dialog_button_handler.h"

#include "app_flow/game_back_handler.h"
#include "app_flow/scene_hand_over.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"
#include "engine_interface/platform.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/button_feedback.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

namespace AdsPackage {

void ExitDialogButtonHandler::start() {
    if (exitDialogScene == ExitDialogScene::MainMenu)
        setText(mainText, kExitText);
    else if (exitDialogScene == ExitDialogScene::OtherScene)
        setText(mainText, kMainMenuText);
}

void ExitDialogButtonHandler::ExitYesPressed() {
    playClickSound();
    if (exitDialogScene == ExitDialogScene::OtherScene) {
        // The load is asked for first: if it returns false, the dialog stays up and the time scale
        // and the volume stay as they were.
        if (!loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME())) return;
        engine::time::setTimeScale(GameSettings::getResumedTimeScale());
        engine::audio::setListenerVolume(1);  // a pause screen under the dialog had muted it
    } else if (exitDialogScene == ExitDialogScene::MainMenu) {
        engine::log::write(engine::log::Level::Info, "Quitting Application");
        engine::platform::quit();
    }
}

void ExitDialogButtonHandler::ExitNoPressed() {
    engine::time::setTimeScale(timeScaleToRestore);
    // No field of this handler is read after this, which is why the time scale is restored first.
    engine::destroy(object());
    playClickSound();
    if (auto* back = GameBackHandler::Instance.get()) back->dialogClosed();
}

void ExitDialogButtonHandler::reflect(engine::Reflect<ExitDialogButtonHandler>& r) {
    using H = ExitDialogButtonHandler;
    r.field<&H::mainText>("mainText")
        .field<&H::exitDialogScene>("exitDialogScene")
        .op<&H::ExitYesPressed>("ExitYesPressed")
        .op<&H::ExitNoPressed>("ExitNoPressed");
}

}  // namespace AdsPackage

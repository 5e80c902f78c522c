/*
 * Toggles the exit dialog, with isDialogOpen and exitDialog as the state between presses. Opening
 * copies the template, tells the copy which kind of scene it is in and which time scale to return
 * to, and then pauses. Closing happens either here on a second press or through the dialog's no
 * button, which reports back by dialogClosed.
 */
#include "app_flow/game_back_handler.h"

#include "app_flow/exit_dialog_button_handler.h"
#include "engine_interface/input.h"
#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/game_settings.h"

namespace AdsPackage {

void GameBackHandler::awake() {
    Instance = this;
}

void GameBackHandler::update() {
    if (engine::input::getKeyDown(kBackKey)) showBackDialog();
}

void GameBackHandler::showBackDialog() {
    if (isDialogOpen) {
        auto* dialog = exitDialog.get();
        auto* handler = dialog ? dialog->getComponent<ExitDialogButtonHandler>() : nullptr;
        // A copy without the handler stored no time scale, so the settings' resumed one is used.
        engine::time::setTimeScale(handler ? handler->timeScaleToRestore
                                           : GameSettings::getResumedTimeScale());
        if (dialog) engine::destroy(*dialog);
        dialogClosed();
        return;
    }
    const engine::Object* dialogTemplate = exitDialogTemplate.get();
    // Leaves before the flag and the time scale are touched, so play goes on.
    if (!dialogTemplate) {
        engine::log::error("FLOW", "'{}' has no exit dialog template; the back key does nothing",
                           object().path());
        return;
    }
    isDialogOpen = true;
    engine::Object& dialog = engine::instantiate(*dialogTemplate);
    exitDialog = &dialog;
    if (auto* handler = dialog.getComponent<ExitDialogButtonHandler>()) {
        handler->exitDialogScene =
            engine::scenes::activeName() == GameSettings::getMainMenuSceneName()
                ? ExitDialogScene::MainMenu
                : ExitDialogScene::OtherScene;
        // Must be read before the pause below; taken after it, the paused scale would be stored
        // and closing the dialog would not resume play.
        handler->timeScaleToRestore = engine::time::timeScale();
    }
    engine::time::setTimeScale(GameSettings::getPausedTimeScale());
}

void GameBackHandler::dialogClosed() {
    isDialogOpen = false;
    exitDialog = nullptr;
}

void GameBackHandler::reflect(engine::Reflect<GameBackHandler>& r) {
    r.field<&GameBackHandler::exitDialogTemplate>("exitDialogTemplate")
        .op<&GameBackHandler::showBackDialog>("showBackDialog");
}

}  // namespace AdsPackage

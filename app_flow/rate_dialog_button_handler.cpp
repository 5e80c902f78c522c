/*
 * Handles the answer to the rate-us dialog: rating sets the win counter back and opens the store
 * page, while declining removes the dialog and leaves the counter alone.
 */
#include "app_flow/rate_dialog_button_handler.h"

#include "app_flow/store_links.h"
#include "engine_interface/object.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/button_feedback.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

void RateDialogButtonHandler::rateUsButtonClicked() {
    playClickSound();
    // Stored before the link opens, so the new count doesn't depend on the store page opening.
    engine::prefs::setInt(PrefsConstants::RATE_US_DIALOG_COUNT, kCountAfterRating);
    engine::platform::openUrl(appStorePageLink());
}

void RateDialogButtonHandler::notNowButtonClicked() {
    playClickSound();
    // Comes last because it destroys the object that carries this component.
    engine::destroy(object());
}

void RateDialogButtonHandler::reflect(engine::Reflect<RateDialogButtonHandler>& r) {
    r.op<&RateDialogButtonHandler::rateUsButtonClicked>("rateUsButtonClicked")
        .op<&RateDialogButtonHandler::notNowButtonClicked>("notNowButtonClicked");
}

}  // namespace AdsPackage

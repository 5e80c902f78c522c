/*
 * Keeps a stored counter that goes up and down by one and opens a rate-us dialog when it reaches
 * kWinsToAsk. The dialog is a copy of a template, and the counter starts again from 0 after it.
 */
#include "app_flow/rate_us_dialog.h"

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/game_constants.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

void RateUsDialog::awake() {
    Instance = this;
}

void RateUsDialog::addRateUsCount() {
    const int count =
        GameConstants::AddSaturated(engine::prefs::getInt(PrefsConstants::RATE_US_DIALOG_COUNT), 1);
    // Stored before the threshold test, so that counts below it are kept too.
    engine::prefs::setInt(PrefsConstants::RATE_US_DIALOG_COUNT, count);
    engine::log::write(engine::log::Level::Info, "Add Rate Us Count");
    if (count < kWinsToAsk) return;
    if (auto* original = rateUsDialogTemplate.get()) {
        // Beside its template, so that a dialog kept hidden under a canvas is laid out there.
        auto& copy = engine::instantiate(*original, original->parent());
        // The copy is switched on explicitly, as a template kept hidden would give a hidden copy.
        copy.setActive(true);
        rateUsDialog = &copy;
    } else {
        engine::log::error("FLOW", "'{}' has no rateUsDialogTemplate to open", object().path());
    }
    // Also reached without a template, so the error comes back only after a full new count, not on
    // the next call.
    engine::prefs::setInt(PrefsConstants::RATE_US_DIALOG_COUNT, 0);
}

// There is no floor at 0: from 0 the count goes to -1, and that many more additions are needed
// before the dialog opens.
void RateUsDialog::subtractRateUsCount() {
    engine::prefs::setInt(PrefsConstants::RATE_US_DIALOG_COUNT,
                          GameConstants::AddSaturated(
                              engine::prefs::getInt(PrefsConstants::RATE_US_DIALOG_COUNT), -1));
    engine::log::write(engine::log::Level::Info, "Subtract Rate Us Count");
}

void RateUsDialog::reflect(engine::Reflect<RateUsDialog>& r) {
    r.field<&RateUsDialog::rateUsDialogTemplate>("rateUsDialogTemplate")
        .field<&RateUsDialog::rateUsDialog>("rateUsDialog")
        .op<&RateUsDialog::addRateUsCount>("addRateUsCount")
        .op<&RateUsDialog::subtractRateUsCount>("subtractRateUsCount");
}

}  // namespace AdsPackage

/*
 * Offers the welcome gift when the scene starts and pays it when claimed. A stored flag links the
 * two: start() shows no dialog once it is 1, and ClaimWelcomeBonus() sets it after paying.
 */
#include "app_flow/welcome_bonus.h"

#include "app_flow/coin_manager.h"
#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "game_common/wallet.h"

namespace AdsPackage {

namespace {

bool claimed() {
    return engine::prefs::getInt(PrefsConstants::WELCOME_BONUS_CLAIMED) == 1;
}

}  // namespace

void WelcomeBonus::start() {
    if (!showWelcomeBonus || claimed()) return;
    setActive(welcomeBonusDialog, true);
    // Works on a copy, so the field keeps its placeholder.
    std::string wording = welcomeBonusWording;
    const std::string coins = std::to_string(coinsGiftOnWelcome);
    static constexpr std::string_view kPlaceholder = "[coins]";
    // Replaces every "[coins]", so with 500 coins the text reads "bonus of 500 coins". The search
    // goes on behind the inserted number, at + 3 here, so replaced text is not searched again.
    for (size_t at = wording.find(kPlaceholder); at != std::string::npos;
         at = wording.find(kPlaceholder, at + coins.size()))
        wording.replace(at, kPlaceholder.size(), coins);
    setText(WelcomeBonusDialogText, wording);
}

void WelcomeBonus::ClaimWelcomeBonus() {
    // Two taps in one frame reach here twice; the gift is paid once.
    if (claimed()) return;
    if (auto* wallet = CoinManager::Instance.get()) {
        wallet->AddCoins(coinsGiftOnWelcome);
    } else {
        engine::log::error("FLOW", "'{}' found no CoinManager to count the welcome bonus up",
                           object().path());
        // Without a CoinManager the coins are still paid, straight into the wallet, so the claim
        // stored below never costs the player the gift.
        Wallet::earn(coinsGiftOnWelcome);
    }
    setActive(welcomeBonusDialog, false);
    // From here on claimed() is true, which stops both a second payment and the dialog at later
    // starts.
    engine::prefs::setInt(PrefsConstants::WELCOME_BONUS_CLAIMED, 1);
}

void WelcomeBonus::reflect(engine::Reflect<WelcomeBonus>& r) {
    r.field<&WelcomeBonus::showWelcomeBonus>("showWelcomeBonus")
        .field<&WelcomeBonus::welcomeBonusDialog>("welcomeBonusDialog")
        .field<&WelcomeBonus::WelcomeBonusDialogText>("WelcomeBonusDialogText")
        .field<&WelcomeBonus::coinsGiftOnWelcome>("coinsGiftOnWelcome")
        .field<&WelcomeBonus::welcomeBonusWording>("welcomeBonusWording")
        .op<&WelcomeBonus::ClaimWelcomeBonus>("ClaimWelcomeBonus");
}

}  // namespace AdsPackage

/*
 * Turns changes of the balance into what the coin texts show. AddCoins and RemoveCoins write no
 * balance text themselves: they go to the Wallet, and the listener set up in awake brings the
 * change back to showChange, which updates the texts. start fills them once with the current
 * balance.
 */
#include "app_flow/coin_manager.h"

#include <cstdint>
#include <string>

#include "app_flow/coin_counter.h"
#include "app_flow/sound_manager.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "game_common/game_settings.h"
#include "game_common/scene_objects.h"
#include "game_common/wallet.h"

namespace AdsPackage {

void CoinManager::awake() {
    Instance = this;
    Wallet::listen(*this, [this](int32_t before, int32_t after) { showChange(before, after); });
}

void CoinManager::start() {
    const std::string balance = std::to_string(getTotalCoins());
    for (const auto& t : coinsTextArray)
        setText(t, balance);
    for (const auto& t : coinsTextWithCountingAnim)
        setText(t, balance);
}

int CoinManager::getTotalCoins() {
    return Wallet::balance();
}

void CoinManager::AddCoins(int coins) {
    Wallet::earn(coins);
}

void CoinManager::RemoveCoins(int coins) {
    // showChange floats nothing, so coins taken through the Wallet directly update the balance
    // texts without the floating amount.
    if (!Wallet::pay(coins)) return;
    if (auto* floating = animatedText.get())
        floating->showAnimatedText("-" + std::to_string(coins));
}

bool CoinManager::hasCoins(int coins, bool playSound) {
    const int balance = getTotalCoins();
    engine::log::write(engine::log::Level::Info, "total Coins are : " + std::to_string(balance));
    // This is only a check: no coins are set aside, and RemoveCoins still depends on the Wallet's
    // own answer.
    if (balance >= coins) return true;
    if (playSound)
        if (auto* sound = SoundManager::Instance.get())
            sound->PlayClip(GameSettings::getUnSuccessfulEventSound());
    return false;
}

void CoinManager::showChange(int before, int after) {
    OnCoinsUpgrade.raise(before);
    const std::string balance = std::to_string(after);
    for (const auto& t : coinsTextArray)
        setText(t, balance);
    // Only a gain counts up; a loss shows at once.
    const int64_t gained = int64_t(after) - before;
    // Whole coins per frame: a gain of 5000 steps by 25 and arrives in 200 frames, while 399 steps
    // by 1 and takes 399. Below 200 the division would give 0 and the count would never arrive,
    // hence the 1.
    const int step = gained >= kCountingFrames ? int(gained / kCountingFrames) : 1;
    for (const auto& t : coinsTextWithCountingAnim) {
        auto* text = t.get();
        if (!text) continue;
        // The final balance goes in first; if a count starts below, the counter's next update
        // replaces it with the running value.
        text->text = balance;
        auto* counter = text->getComponent<CoinCounter>();
        const bool shown = text->object().activeInHierarchy();
        if (gained > 0 && !shown)
            engine::log::write(engine::log::Level::Warning, "Not Active in hierarchy");
        if (gained <= 0 || !shown) {
            // A count under way (or paused with its hidden text) would later show a balance
            // that is gone: it arrives at the new one at once.
            if (counter) counter->currentValue = counter->maxValue = after;
            continue;
        }
        if (!counter) counter = &text->object().addComponent<CoinCounter>();
        // A gain during a running count starts over from the balance before this change, not from
        // the number the text had reached.
        counter->playCountingAnimation(before, after, step);
    }
}

void CoinManager::reflect(engine::Reflect<CoinManager>& r) {
    r.field<&CoinManager::coinsTextArray>("coinsTextArray")
        .field<&CoinManager::coinsTextWithCountingAnim>("coinsTextWithCountingAnim")
        .field<&CoinManager::animatedText>("animatedText")
        .field<&CoinManager::OnCoinsUpgrade>("OnCoinsUpgrade")
        .op<&CoinManager::AddCoins>("AddCoins")
        .op<&CoinManager::RemoveCoins>("RemoveCoins");
}

}  // namespace AdsPackage

/*
 * Reads and changes the stored coin balance and tells listeners of each write. Payments, earnings
 * and replacements all end in store(), which writes the setting and then calls the listeners whose
 * owners still live. The listeners are kept in one static list that listen() fills.
 */
#include "game_common/wallet.h"

#include <string>
#include <vector>

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "game_common/game_constants.h"
#include "game_common/prefs_constants.h"

namespace {

struct Listening {
    engine::Ref<const engine::Component> owner;
    Wallet::Listener listener;
};

// Held by weak handles, as class-wide instances are: a display whose scene is gone is dropped.
std::vector<Listening>& listeners() {
    static std::vector<Listening> all;
    return all;
}

void dropGone() {
    std::erase_if(listeners(), [](const Listening& l) { return !l.owner; });
}

void store(int32_t after) {
    // Read before the write, which replaces the only record of the old balance.
    const int32_t before = Wallet::balance();
    engine::prefs::setInt(PrefsConstants::TOTAL_COINS, after);
    dropGone();
    // By index and by copy: a listener may start another listening.
    for (size_t i = 0, n = listeners().size(); i < n; ++i) {
        const Listening l = listeners()[i];
        if (l.owner) l.listener(before, after);
    }
}

}  // namespace

int32_t Wallet::balance() {
    return engine::prefs::getInt(PrefsConstants::TOTAL_COINS);
}

bool Wallet::canAfford(int32_t coins) {
    return balance() >= coins;
}

bool Wallet::pay(int32_t coins) {
    if (coins < 0) {
        engine::log::error(
            "WALLET", "a payment of {} coins was refused; a payment is 0 coins or more", coins);
        return false;
    }
    const int32_t held = balance();
    // A balance of 50 refuses 51 and accepts 50, leaving 0. Paying 0 from it also reaches the
    // listeners, with equal amounts before and after.
    if (held < coins) return false;
    store(held - coins);
    return true;
}

void Wallet::earn(int32_t coins) {
    store(GameConstants::AddSaturated(balance(), coins));
}

void Wallet::setBalance(int32_t coins) {
    store(coins);
}

void Wallet::listen(const engine::Component& owner, Listener listener) {
    dropGone();
    // A second call for the same owner adds another listener beside the first.
    listeners().push_back({&owner, std::move(listener)});
}

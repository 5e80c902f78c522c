#pragma once
// The player's coins, the one currency: the stored "TotalCoins" and the one place that changes
// it, for the gameplay scene and the menus alike. The wallet keeps no copy: every operation
// reads the store first. Its writes fall in the frame's transaction of stored settings, so a
// payment and what it pays for, made in the same frame, are stored together or not at all;
// only a disk without room for both has the coins stored first, alone.
// Coin displays listen to its changed event instead of reading the store again.
#include <cstdint>
#include <functional>

#include "engine_interface/component.h"

class Wallet {
public:
    /// Called with the balance before and after a change.
    using Listener = std::function<void(int32_t before, int32_t after)>;

    /// The balance in coins; 0 before the first grant.
    static int32_t balance();
    /// The balance holds `coins`.
    static bool canAfford(int32_t coins);
    /// Takes `coins` (0 or more) when the balance holds them and returns true; otherwise
    /// changes nothing and returns false. Paying never takes the balance below zero.
    static bool pay(int32_t coins);
    /// Adds `coins`, held to the 32-bit range; a negative amount (scene data may pass one to
    /// the game manager's IncreaseCoin) takes coins, down to the least 32-bit value.
    static void earn(int32_t coins);
    /// Replaces the balance, whatever it was: the first start's grant.
    static void setBalance(int32_t coins);

    /// Calls `listener` after every change of the balance for as long as `owner` lives; the
    /// listener of an owner that is gone is dropped.
    static void listen(const engine::Component& owner, Listener listener);
};

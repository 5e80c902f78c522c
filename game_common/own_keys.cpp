#include "game_common/own_keys.h"

#include <array>

namespace {

// Seconds since 1970 (UTC); milliseconds of play; 0 for a buyer, 1 for a seller; coins.
constexpr std::array<std::string_view, 8> kLedgerColumns{
    "time",  "play_ms",         "side",       "category", "subcategory",
    "price", "catalogue_price", "coins_after"};
constexpr std::array<std::string_view, 2> kCoinColumns{"play_ms", "coins"};
// An hour of play holds a few hundred changes of the coins; this keeps many hours.
constexpr int kCoinRows = 10000;

}  // namespace

const engine::prefs::TableShape& OwnKeys::LEDGER() {
    static const engine::prefs::TableShape shape{"ledger", kLedgerColumns, "item", kLedgerRows};
    return shape;
}

const engine::prefs::TableShape& OwnKeys::COIN_HISTORY() {
    static const engine::prefs::TableShape shape{"coin_history", kCoinColumns, "", kCoinRows};
    return shape;
}

#include "shop_trading/ledger.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "engine_interface/prefs.h"
#include "game_common/own_keys.h"
#include "game_common/wallet.h"

namespace {

using engine::prefs::TableShape;

// Open on first use in each world's store; opening an open table is a look-up.
std::string_view opened(const TableShape& shape) {
    engine::prefs::openTable(shape);
    return shape.name;
}

std::string_view ledger() {
    return opened(OwnKeys::LEDGER());
}

std::string_view coinHistory() {
    return opened(OwnKeys::COIN_HISTORY());
}

// Rows held that are on disk: the oldest ones, up to the newest kept.
int shownRows(std::string_view table) {
    const int64_t kept = engine::prefs::keptThrough(table);
    int count = engine::prefs::rowCount(table);
    while (count > 0 && engine::prefs::row(table, count - 1).id > kept)
        --count;
    return count;
}

Ledger::Deal dealOf(const engine::prefs::TableRow& row) {
    if (row.id == 0) return {};
    auto at = [&](OwnKeys::LedgerColumn c) { return row.numbers[size_t(c)]; };
    return {row.id,
            at(OwnKeys::Time),
            at(OwnKeys::Side) == 1 ? DealSide::Seller : DealSide::Buyer,
            int(at(OwnKeys::Category)),
            int(at(OwnKeys::Subcategory)),
            row.text,
            int32_t(at(OwnKeys::Price)),
            int32_t(at(OwnKeys::Catalogue)),
            int32_t(at(OwnKeys::CoinsAfter))};
}

}  // namespace

// [SECTION] Deals

int64_t Ledger::recordDeal(DealSide side, int category, int subcategory, std::string_view item,
                           int32_t price, int32_t catalogue) {
    std::array<int64_t, 7> numbers{};
    numbers[OwnKeys::Time] = now();
    numbers[OwnKeys::Side] = side == DealSide::Seller ? 1 : 0;
    numbers[OwnKeys::Category] = category;
    numbers[OwnKeys::Subcategory] = subcategory;
    numbers[OwnKeys::Price] = price;
    numbers[OwnKeys::Catalogue] = catalogue;
    numbers[OwnKeys::CoinsAfter] = Wallet::balance();
    return engine::prefs::appendRow(ledger(), numbers, item);
}

int Ledger::shownDeals() {
    return shownRows(ledger());
}

Ledger::Deal Ledger::newest(int index) {
    const int shown = shownDeals();
    if (index < 0 || index >= shown) return {};
    return dealOf(engine::prefs::row(ledger(), shown - 1 - index));
}

Ledger::Totals Ledger::totals(int64_t from, int64_t to) {
    Totals t;
    const std::string_view table = ledger();
    for (int i = 0, shown = shownDeals(); i < shown; ++i) {
        const Deal d = dealOf(engine::prefs::row(table, i));
        if (d.time < from || d.time >= to) continue;
        if (d.side == DealSide::Buyer) {
            ++t.sales;
            t.takings += d.price;
        } else {
            ++t.purchases;
            t.paid += d.price;
        }
        t.profit += d.profit();
    }
    return t;
}

// [SECTION] Coins over play

void Ledger::recordCoins(int64_t playMillis, int32_t coins) {
    const std::array<int64_t, 2> numbers{playMillis, coins};
    engine::prefs::appendRow(coinHistory(), numbers, "");
}

namespace {

std::optional<Ledger::CoinPoint> coinsAt(int index) {
    const std::string_view table = coinHistory();
    const auto row = engine::prefs::row(table, index);
    if (row.id == 0) return std::nullopt;
    return Ledger::CoinPoint{row.numbers[OwnKeys::PlayMillis], row.numbers[OwnKeys::Coins]};
}

}  // namespace

std::optional<Ledger::CoinPoint> Ledger::lastCoins() {
    return coinsAt(engine::prefs::rowCount(coinHistory()) - 1);
}

std::optional<Ledger::CoinPoint> Ledger::firstCoins() {
    return coinsAt(0);
}

void Ledger::chart(int64_t nowMillis, int64_t spanMillis, std::vector<engine::Vec2>& out,
                   int64_t& lowest, int64_t& highest) {
    out.clear();
    const std::string_view table = coinHistory();
    const int shown = shownRows(table);
    if (shown == 0 || spanMillis <= 0) return;
    const int64_t start = nowMillis - spanMillis;
    // The newest point before the span gives the coins at its start.
    int first = shown - 1;
    while (first > 0 && engine::prefs::row(table, first).numbers[OwnKeys::PlayMillis] > start)
        --first;
    auto coinsAt = [&](int i) { return engine::prefs::row(table, i).numbers[OwnKeys::Coins]; };
    lowest = highest = coinsAt(first);
    for (int i = first; i < shown; ++i) {
        lowest = std::min(lowest, coinsAt(i));
        highest = std::max(highest, coinsAt(i));
    }
    if (highest == lowest) {  // a flat line sits in the middle
        const int64_t margin = std::max<int64_t>(10, highest / 10);
        lowest -= margin;
        highest += margin;
    }
    const float range = float(highest - lowest);
    auto point = [&](int64_t at, int64_t coins) {
        out.push_back({float(std::clamp(at, start, nowMillis) - start) / float(spanMillis),
                       float(coins - lowest) / range});
    };
    for (int i = first; i < shown; ++i)
        point(engine::prefs::row(table, i).numbers[OwnKeys::PlayMillis], coinsAt(i));
    point(nowMillis, coinsAt(shown - 1));  // the coins held until now
}

// [SECTION] Clock

int64_t Ledger::now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t Ledger::startOfDay(int64_t time) {
    const time_t t = time_t(time);
    tm local{};
    localtime_r(&t, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return int64_t(mktime(&local));
}

#include "shop_trading/ledger.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "engine_interface/prefs.h"
#include "game_common/own_keys.h"
#include "game_common/wallet.h"
#include "shop_trading/ledger_recorder.h"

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
            at(OwnKeys::Played),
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
    std::array<int64_t, 8> numbers{};
    numbers[OwnKeys::Time] = now();
    numbers[OwnKeys::Played] = LedgerRecorder::playMillisNow();
    numbers[OwnKeys::Side] = side == DealSide::Seller ? 1 : 0;
    numbers[OwnKeys::Category] = category;
    numbers[OwnKeys::Subcategory] = subcategory;
    numbers[OwnKeys::Price] = price;
    numbers[OwnKeys::Catalogue] = catalogue;
    numbers[OwnKeys::CoinsAfter] = Wallet::balance();
    return engine::prefs::appendRow(ledger(), numbers, item);
}

Ledger::Deal Ledger::newestBooked() {
    const std::string_view table = ledger();
    return dealOf(engine::prefs::row(table, engine::prefs::rowCount(table) - 1));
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

// The coins over play come in two tables, each in order of play: the deals' rows and the other
// changes. A walk through both in order, over the rows [from, to) of each; a deal goes before an
// other change of the same moment, which the frame's end noted after it.
struct CoinSeries {
    std::string_view table;
    size_t played, coins;  // columns
    int from = 0, to = 0;
    int64_t playedAt(int i) const { return engine::prefs::row(table, i).numbers[played]; }
    int64_t coinsAt(int i) const { return engine::prefs::row(table, i).numbers[coins]; }
};

std::array<CoinSeries, 2> coinSeries(bool shownOnly) {
    std::array<CoinSeries, 2> both{CoinSeries{ledger(), OwnKeys::Played, OwnKeys::CoinsAfter},
                                   CoinSeries{coinHistory(), OwnKeys::PlayMillis, OwnKeys::Coins}};
    for (CoinSeries& s : both)
        s.to = shownOnly ? shownRows(s.table) : engine::prefs::rowCount(s.table);
    return both;
}

template <class Visit>
void walk(std::array<CoinSeries, 2> both, Visit visit) {
    auto& [deals, others] = both;
    while (deals.from < deals.to || others.from < others.to) {
        const bool deal =
            others.from >= others.to ||
            (deals.from < deals.to && deals.playedAt(deals.from) <= others.playedAt(others.from));
        CoinSeries& s = deal ? deals : others;
        visit(Ledger::CoinPoint{s.playedAt(s.from), s.coinsAt(s.from)});
        ++s.from;
    }
}

// The newest row of `s` at or before `at`, or -1.
int lastAtOrBefore(const CoinSeries& s, int64_t at) {
    int i = s.to - 1;
    while (i >= 0 && s.playedAt(i) > at)
        --i;
    return i;
}

}  // namespace

std::optional<Ledger::CoinPoint> Ledger::lastCoins() {
    auto both = coinSeries(false);
    for (CoinSeries& s : both)
        s.from = std::max(s.to - 1, 0);
    std::optional<CoinPoint> last;
    walk(both, [&](const CoinPoint& p) { last = p; });
    return last;
}

std::optional<Ledger::CoinPoint> Ledger::firstCoins() {
    auto both = coinSeries(false);
    for (CoinSeries& s : both)
        s.to = std::min(s.to, 1);
    std::optional<CoinPoint> first;
    walk(both, [&](const CoinPoint& p) {
        if (!first) first = p;
    });
    return first;
}

void Ledger::chart(int64_t nowMillis, int64_t spanMillis, std::vector<engine::Vec2>& out,
                   int64_t& lowest, int64_t& highest) {
    out.clear();
    if (spanMillis <= 0) return;
    const int64_t start = nowMillis - spanMillis;
    // From the newest point at or before the span's start, which gives the coins held then, or
    // from the first when the books began inside the span.
    auto both = coinSeries(true);
    std::optional<CoinPoint> entry;
    for (CoinSeries& s : both) {
        const int i = lastAtOrBefore(s, start);
        if (i >= 0 && (!entry || s.playedAt(i) >= entry->playMillis))
            entry = CoinPoint{s.playedAt(i), s.coinsAt(i)};
        s.from = i + 1;
    }
    std::optional<CoinPoint> last = entry;
    lowest = highest = entry ? entry->coins : 0;
    walk(both, [&](const CoinPoint& p) {
        if (!last) lowest = highest = p.coins;
        lowest = std::min(lowest, p.coins);
        highest = std::max(highest, p.coins);
        last = p;
    });
    if (!last) return;
    if (highest == lowest) {  // a flat line sits in the middle
        const int64_t margin = std::max<int64_t>(10, highest / 10);
        lowest -= margin;
        highest += margin;
    }
    const float range = float(highest - lowest);
    auto point = [&](const CoinPoint& p) {
        out.push_back(
            {float(std::clamp(p.playMillis, start, nowMillis) - start) / float(spanMillis),
             float(p.coins - lowest) / range});
    };
    if (entry) point(*entry);
    walk(both, point);
    point({nowMillis, last->coins});  // the coins held until now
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

#pragma once
// The shop's books, beside the game's design: every deal with a customer (the ledger, newest
// 10,000 kept) and the coins over the time played in the shop (for the chart: the deals' rows,
// and the other changes of coins noted apart), in tables of the stored settings (OwnKeys),
// written in the frame's transaction with the coins and stock the deal moved. Reads show only
// what is already on disk, so a deal once shown survives a kill.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/math.h"

enum class DealSide { Buyer, Seller };

class Ledger {
public:
    /// One deal as booked.
    struct Deal {
        int64_t id = 0;          ///< 0: no such deal.
        int64_t time = 0;        ///< Seconds since 1970, UTC.
        int64_t playMillis = 0;  ///< Of play in the shop.
        DealSide side = DealSide::Buyer;
        int category = 0, subcategory = 0;
        std::string_view item;  ///< Valid until the next deal is booked.
        int32_t price = 0;      ///< Coins the customer paid or was paid.
        int32_t catalogue = 0;  ///< The item's catalogue price then.
        int32_t coinsAfter = 0;
        /// Coins over the catalogue price: a sale above it, or a purchase below it, is a profit.
        int64_t profit() const {
            return side == DealSide::Buyer ? int64_t(price) - catalogue
                                           : int64_t(catalogue) - price;
        }
    };
    /// The deals of one day.
    struct Totals {
        int sales = 0, purchases = 0;
        int64_t takings = 0;  ///< Coins the buyers paid.
        int64_t paid = 0;     ///< Coins paid to the sellers.
        int64_t profit = 0;   ///< Sum of the deals' profits.
        int deals() const { return sales + purchases; }
    };

    /// Books a deal made now, after its coins moved: its id.
    static int64_t recordDeal(DealSide side, int category, int subcategory, std::string_view item,
                              int32_t price, int32_t catalogue);
    /// The newest deal booked, stored or not yet.
    static Deal newestBooked();
    /// Deals on disk, and deal `index` of them from the newest (0).
    static int shownDeals();
    static Deal newest(int index);
    /// The deals shown whose time falls in [from, to).
    static Totals totals(int64_t from, int64_t to);

    /// Notes the coins at `playMillis` of play, after a change that was not a deal's.
    static void recordCoins(int64_t playMillis, int32_t coins);
    /// The coins at a moment of play.
    struct CoinPoint {
        int64_t playMillis = 0, coins = 0;
        bool operator==(const CoinPoint&) const = default;
    };
    /// The newest and the oldest coins held, of deals and other changes; nullopt when none.
    static std::optional<CoinPoint> lastCoins();
    static std::optional<CoinPoint> firstCoins();
    /// The chart of the coins over the `spanMillis` of play up to `nowMillis`: points as
    /// fractions of the chart (x from the span's start, y from `lowest` to `highest`, which are
    /// set to the coins' range, widened when flat). Empty when no coins were noted. `out` keeps
    /// its memory.
    static void chart(int64_t nowMillis, int64_t spanMillis, std::vector<engine::Vec2>& out,
                      int64_t& lowest, int64_t& highest);

    /// Seconds since 1970 now, and the start of the local day holding `time`.
    static int64_t now();
    static int64_t startOfDay(int64_t time);
};

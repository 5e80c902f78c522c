// The shop's books in the real gameplay scene, after a scripted player's session of trading: the
// ledger tab lists every deal closed, newest first, page by page, with its side, item, price,
// catalogue price and profit or loss, and the day's totals; the chart follows the coins over the
// last hour of play, across a second visit; and nothing the ledger shows is missing from disk.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "engine_interface/prefs.h"
#include "engine_interface/ui.h"
#include "game_common/own_keys.h"
#include "game_common/wallet.h"
#include "gameplay_scene_fixture.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/ledger.h"
#include "shop_trading/ledger_recorder.h"
#include "shop_trading/ledger_view.h"
#include "tests/support/trading_player.h"

namespace {

using namespace gameplay_scene_test;

constexpr const char* kPanel = "GameplayUI/LedgerPanel";
constexpr const char* kWindow = "GameplayUI/LedgerPanel/Window";

std::string coins(int64_t n) {
    return (n < 0 ? "-$" : "$") + std::to_string(n < 0 ? -n : n);
}

std::string profit(int64_t n) {
    if (n == 0) return "$0";
    return (n > 0 ? "<color=#4CD27A>+" : "<color=#FF6B5E>") + coins(n) + "</color>";
}

class LedgerSession : public GameplayScene {
protected:
    // Notes the coins after every change, as the chart must see them, with the play clock.
    void SetUp() override {
        load();
        CustomerSpawnHandler::instance->CustomerSpawn();
        Wallet::listen(*LedgerRecorder::Instance, [this](int32_t, int32_t after) {
            balances.push_back({LedgerRecorder::playMillisNow(), after});
        });
    }
    /// Plays `seconds` of game time with the player serving every two seconds.
    void trade(double seconds) {
        const double end = engine::time::time() + seconds;
        double nextAct = engine::time::time();
        while (engine::time::time() < end) {
            world->frame(kFrame);
            if (engine::time::time() >= nextAct) {
                player.serve();
                nextAct += 2;
            }
        }
    }
    static std::string text(const std::string& path) {
        engine::Object* o = engine::findByPath(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    static int32_t cataloguePrice(const TradingPlayer::Booked& d) {
        return InventroyPurchaseHandler::instance->item(d.category, d.subcategory)->price;
    }
    static std::string itemName(const TradingPlayer::Booked& d) {
        return InventroyPurchaseHandler::instance->item(d.category, d.subcategory)->name;
    }
    static int64_t profitOf(const TradingPlayer::Booked& d) {
        return d.seller ? int64_t(cataloguePrice(d)) - d.price
                        : int64_t(d.price) - cataloguePrice(d);
    }
    /// Opens the ledger; deals of the last frame show once their frame is stored, a frame on.
    void openLedger() {
        engine::findByPath(kPanel)->setActive(true);
        world->frame(kFrame);
        world->frame(kFrame);
    }
    /// The texts of row `r` of the page, "|"-joined.
    static std::string row(int r) {
        std::string joined;
        for (int c = 0; c < 6; ++c)
            joined += (c ? "|" : "") + text(std::string(kWindow) + "/Rows/Row" + std::to_string(r) +
                                            "/Cell" + std::to_string(c));
        return joined;
    }
    /// What row `r` of page `page` must show (the time left out: it is the clock's).
    std::string expectedRow(int page, int r) const {
        const auto& closed = player.closed();
        const auto& d = closed[closed.size() - 1 - size_t(page * 6 + r)];
        return std::string(d.seller ? "Seller" : "Buyer") + "|" + itemName(d) + "|" +
               coins(d.price) + "|" + coins(cataloguePrice(d)) + "|" + profit(profitOf(d));
    }
    static std::string withoutTime(const std::string& joined) {
        return joined.substr(joined.find('|') + 1);
    }

    struct Balance {
        int64_t playMillis;
        int32_t coins;
    };
    TradingPlayer player;
    std::vector<Balance> balances;
};

TEST_F(LedgerSession, TheLedgerListsEveryDealNewestFirstPageByPageWithTheDaysTotals) {
    const int64_t day = Ledger::startOfDay(Ledger::now());
    trade(600);
    const auto& closed = player.closed();
    ASSERT_GE(closed.size(), 13u) << "enough deals for three pages";
    openLedger();
    if (Ledger::startOfDay(Ledger::now()) != day) GTEST_SKIP() << "midnight passed";

    EXPECT_EQ(Ledger::shownDeals(), int(closed.size()));
    const std::string n = std::to_string(closed.size());
    EXPECT_EQ(text(std::string(kWindow) + "/Page"), "1-6 of " + n);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(withoutTime(row(r)), expectedRow(0, r)) << "row " << r;
    const std::string time = row(0).substr(0, row(0).find('|'));
    EXPECT_EQ(time.size(), 8u) << "today's deals show the clock: " << time;
    EXPECT_FALSE(engine::findByPath(std::string(kWindow) + "/NewerBtn")->activeSelf());

    auto* view = engine::findByPath(kPanel)->getComponent<LedgerView>();
    view->OlderPage();
    EXPECT_EQ(text(std::string(kWindow) + "/Page"), "7-12 of " + n);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(withoutTime(row(r)), expectedRow(1, r)) << "page 2, row " << r;
    EXPECT_TRUE(engine::findByPath(std::string(kWindow) + "/NewerBtn")->activeSelf());
    view->NewerPage();
    EXPECT_EQ(withoutTime(row(0)), expectedRow(0, 0));

    int sales = 0, purchases = 0;
    int64_t takings = 0, paid = 0, profits = 0;
    for (const auto& d : closed) {
        (d.seller ? purchases : sales) += 1;
        (d.seller ? paid : takings) += d.price;
        profits += profitOf(d);
    }
    EXPECT_EQ(text(std::string(kWindow) + "/Totals"),
              "TODAY  " + n + " deals   sold " + std::to_string(sales) + " for " + coins(takings) +
                  "   bought " + std::to_string(purchases) + " for " + coins(paid) + "   profit " +
                  profit(profits));

    // A deal while the ledger is open comes in at the top once it is stored.
    const size_t before = closed.size();
    while (player.closed().size() == before)
        trade(2);
    world->frame(kFrame);
    world->frame(kFrame);
    EXPECT_EQ(withoutTime(row(0)), expectedRow(0, 0));
    EXPECT_EQ(text(std::string(kWindow) + "/Page"),
              "1-6 of " + std::to_string(player.closed().size()));
}

// The chart over the last hour of play, or all of it while it is shorter: a line from the coins
// when the books began through every change to the coins now, scaled between the least and the
// most. A second visit goes on with the same clock and the first visit's points.
TEST_F(LedgerSession, TheChartFollowsTheCoinsOverTheLastHourOfPlayAcrossVisits) {
    trade(1200);
    ASSERT_GE(balances.size(), 10u);
    openLedger();
    auto* chart =
        engine::findByPath(std::string(kWindow) + "/Chart/Line")->getComponent<engine::LineChart>();
    const int64_t now = LedgerRecorder::playMillisNow();
    ASSERT_GT(now, 1199 * 1000);
    const int64_t span = LedgerView::chartSpan(now);
    EXPECT_EQ(span, now) << "twenty minutes of play, all of them shown";
    EXPECT_EQ(LedgerView::chartSpan(5400 * 1000), LedgerView::kChartSpanMillis);
    EXPECT_EQ(text(std::string(kWindow) + "/Chart/Start"), "20 min ago");
    const int64_t start = now - span;
    int64_t low = 2000, high = 2000;  // the first start's grant, noted as play began
    for (const Balance& b : balances) {
        low = std::min<int64_t>(low, b.coins);
        high = std::max<int64_t>(high, b.coins);
    }
    EXPECT_EQ(text(std::string(kWindow) + "/Chart/High"), coins(high));
    EXPECT_EQ(text(std::string(kWindow) + "/Chart/Low"), coins(low));
    // The grant, every change, and now.
    const auto& points = chart->points;
    ASSERT_EQ(points.size(), balances.size() + 2);
    auto x = [&](int64_t at) { return float(at - start) / float(span); };
    auto y = [&](int64_t c) { return float(c - low) / float(high - low); };
    EXPECT_NEAR(points.front().y, y(2000), 1e-5f);
    for (size_t i = 0; i < balances.size(); ++i) {
        EXPECT_NEAR(points[i + 1].x, x(balances[i].playMillis), 1e-4f) << i;
        EXPECT_NEAR(points[i + 1].y, y(balances[i].coins), 1e-5f) << i;
    }
    EXPECT_NEAR(points.back().x, 1, 1e-6f);
    EXPECT_NEAR(points.back().y, y(balances.back().coins), 1e-5f);

    // The next visit: a new scene, its clock going on from the stored one.
    ASSERT_TRUE(world->loadSceneNow("GamePlay"));
    world->frame(kFrame);
    EXPECT_GE(LedgerRecorder::playMillisNow(), now - 10'000) << "the clock is stored every 10 s";
    openLedger();
    chart =
        engine::findByPath(std::string(kWindow) + "/Chart/Line")->getComponent<engine::LineChart>();
    EXPECT_EQ(chart->points.size(), balances.size() + 2) << "the first visit's points are kept";
}

// What the ledger shows is on disk: a deal booked in this frame is not shown until the frame's
// transaction has stored it, so a second store reading the file (as the store after a kill
// would) holds every deal the page shows.
TEST_F(LedgerSession, ADealIsShownOnlyOnceItIsOnDisk) {
    trade(60);
    engine::Object* panel = engine::findByPath(kPanel);
    auto* view = panel->getComponent<LedgerView>();
    const size_t before = player.closed().size();
    while (player.closed().size() == before) {
        world->frame(kFrame);
        player.serve();
    }
    const std::string_view table = OwnKeys::LEDGER().name;
    const int64_t booked = engine::prefs::row(table, engine::prefs::rowCount(table) - 1).id;
    panel->setActive(true);  // the page is filled now, in the deal's frame
    auto newestOnDisk = [&] {
        engine::PrefsStore reader(folder.path());
        std::string problem;
        engine::PrefsTable* stored = reader.openTable(OwnKeys::LEDGER(), problem);
        return stored && stored->count() > 0 ? stored->row(stored->count() - 1).id : 0;
    };
    EXPECT_LT(view->shownId(0), booked);
    EXPECT_EQ(view->shownId(0), newestOnDisk());
    world->frame(kFrame);  // stored at its end
    world->frame(kFrame);  // shown
    EXPECT_EQ(view->shownId(0), booked);
    EXPECT_EQ(newestOnDisk(), booked);
}

}  // namespace

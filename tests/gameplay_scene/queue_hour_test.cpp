// An hour in the shop, left alone and with a player trading: the queue never jams. Customers
// keep arriving, every place of both lines is used again and again, nobody stands anywhere
// with patience not counting, and with a player every deal is booked once, to the coin.
#include <string>

#include "game_common/prefs_constants.h"
#include "gameplay_scene_fixture.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "tests/support/queue_watch.h"
#include "tests/support/trading_player.h"

namespace {

using namespace gameplay_scene_test;

constexpr double kHour = 3600;

class QueueHour : public GameplayScene {
protected:
    void SetUp() override {
        load();
        CustomerSpawnHandler::instance->CustomerSpawn();
    }
    /// Plays an hour of game time, calling `act` every two seconds of it.
    template <class Act>
    void playAnHour(Act act) {
        double nextAct = 0;
        while (engine::time::time() < kHour) {
            world->frame(kFrame);
            watch.look(engine::time::time());
            if (engine::time::time() >= nextAct) {
                act();
                nextAct += 2;
            }
        }
    }
    void expectCustomersKeptComing() {
        RecordProperty("arrivals", watch.arrivals());
        EXPECT_GE(watch.arrivals(), 60);
        for (const std::string& still : watch.standingStill())
            ADD_FAILURE() << still;
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    QueueWatch watch;
};

TEST_F(QueueHour, LeftAloneCustomersKeepComingAndEveryPlaceIsUsedAgain) {
    playAnHour([] {});
    expectCustomersKeptComing();
    for (const char* tag : {"Buyer", "Seller"})
        for (int place = 0; place < 3; ++place) {
            RecordProperty(std::string(tag) + std::to_string(place), watch.arrivalsAt(tag, place));
            EXPECT_GE(watch.arrivalsAt(tag, place), 3) << tag << " place " << place;
        }
}

// A player who serves whoever is ready at the counter: every deal moves coins and stock once,
// and the books balance.
TEST_F(QueueHour, APlayerTradingBooksEveryDealOnceToTheCoin) {
    auto coins = [] { return engine::prefs::getInt(PrefsConstants::TOTAL_COINS); };
    const int32_t start = coins();
    TradingPlayer player;
    playAnHour([&] { player.serve(); });
    RecordProperty("deals", player.deals());
    EXPECT_GE(player.deals(), 60);
    for (const std::string& fault : player.faults())
        ADD_FAILURE() << fault;
    EXPECT_EQ(coins(), start + player.booked());
    int64_t stock = 0;
    for (const auto& category : InventroyPurchaseHandler::instance->category)
        for (const auto& item : category.subcategory) {
            EXPECT_GE(item.quantity, 0) << item.name;
            stock += item.quantity;
        }
    EXPECT_EQ(stock, player.stockMoved());  // the shop opened with none
    expectCustomersKeptComing();
}

}  // namespace

// The coin chart's points from the deals' rows and the other changes of coins noted apart, in
// order of play: the hour before now, entered with the coins held at its start (the last point
// before it), every point in it, and the coins held now; scaled from the least to the most coins
// shown, a flat line in the middle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/prefs.h"
#include "game_common/own_keys.h"
#include "shop_trading/ledger.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int64_t kHour = 3600 * 1000;

class LedgerChart : public ::testing::Test {
protected:
    std::vector<engine::Vec2> chart(int64_t now, int64_t& low, int64_t& high) {
        world.frame(1 / 60.f);  // the notes are stored: only stored ones are shown
        std::vector<engine::Vec2> points;
        Ledger::chart(now, kHour, points, low, high);
        return points;
    }
    TempFolder folder;
    engine::World world;
    engine::PrefsStore& store =
        world.addModule(std::make_unique<engine::PrefsStore>(folder.path()));
};

TEST_F(LedgerChart, TheHourStartsWithTheCoinsHeldThenAndEndsWithTheCoinsHeldNow) {
    Ledger::recordCoins(0, 2000);
    Ledger::recordCoins(1000'000, 1500);  // before the hour: only its coins count, from its start
    Ledger::recordCoins(4000'000, 2500);
    int64_t low = 0, high = 0;
    const auto points = chart(5000'000, low, high);
    EXPECT_EQ(low, 1500);
    EXPECT_EQ(high, 2500);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], engine::Vec2(0, 0));
    EXPECT_NEAR(points[1].x, (4000.f - 1400) / 3600, 1e-6f);
    EXPECT_EQ(points[1].y, 1);
    EXPECT_EQ(points[2], engine::Vec2(1, 1));
}

// A deal's row carries its coins; the other changes come from their notes; both in play's order.
TEST_F(LedgerChart, DealsAndOtherChangesMakeOneLineInOrderOfPlay) {
    Ledger::recordCoins(0, 2000);
    engine::prefs::setInt(OwnKeys::PLAY_SECONDS, 100);  // the clock, with no shop open
    engine::prefs::setInt("TotalCoins", 2050);
    Ledger::recordDeal(DealSide::Buyer, 0, 3, "Milk", 50, 40);
    Ledger::recordCoins(200'000, 1900);  // stock bought on the computer
    engine::prefs::setInt(OwnKeys::PLAY_SECONDS, 300);
    engine::prefs::setInt("TotalCoins", 1910);
    Ledger::recordDeal(DealSide::Buyer, 0, 3, "Milk", 10, 9);
    int64_t low = 0, high = 0;
    const auto points = chart(400'000, low, high);
    EXPECT_EQ(low, 1900);
    EXPECT_EQ(high, 2050);
    const std::vector<float> coins{2000, 2050, 1900, 1910, 1910};
    ASSERT_EQ(points.size(), coins.size());
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(points[i].y, (coins[i] - 1900) / 150, 1e-6f) << i;
    EXPECT_NEAR(points[1].x, (3200.f + 100) / 3600, 1e-6f);
    EXPECT_NEAR(points[2].x, (3200.f + 200) / 3600, 1e-6f);
    ASSERT_TRUE(Ledger::lastCoins());
    EXPECT_EQ(*Ledger::lastCoins(), (Ledger::CoinPoint{300'000, 1910}));
    EXPECT_EQ(*Ledger::firstCoins(), (Ledger::CoinPoint{0, 2000}));
}

TEST_F(LedgerChart, FlatCoinsSitInTheMiddleAndNoNotesDrawNothing) {
    int64_t low = 0, high = 0;
    EXPECT_TRUE(chart(kHour, low, high).empty());
    Ledger::recordCoins(kHour / 2, 2000);
    const auto points = chart(kHour, low, high);
    EXPECT_EQ(low, 1800);
    EXPECT_EQ(high, 2200);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], engine::Vec2(0.5f, 0.5f)) << "the books began half an hour ago";
    EXPECT_EQ(points[1], engine::Vec2(1, 0.5f));
}

}  // namespace

// The coin chart's points from the noted coins: the hour before now, entered with the coins held
// at its start (the last note before it), every note in it, and the coins held now; scaled from
// the least to the most coins shown, a flat line in the middle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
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

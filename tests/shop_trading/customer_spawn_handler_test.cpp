// The spawner's rhythm, its cap of three of a kind, and replacements after departures.
#include <cmath>

#include "customer_scene.h"

namespace customer_test {
namespace {

struct Spawner : CustomerScene {
    std::vector<double> buyerTimes, sellerTimes;
    std::vector<Object*> seen;
    int mostBuyers = 0, mostSellers = 0;

    /// Runs `seconds`, writing down the game time at which each customer appeared.
    void watch(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) {
            frame();
            note("Buyer", buyerTimes);
            note("Seller", sellerTimes);
            mostBuyers = std::max(mostBuyers, spawner->ActiveBuyer);
            mostSellers = std::max(mostSellers, spawner->ActiveSeller);
        }
    }
    void note(const char* tag, std::vector<double>& times) {
        std::vector<Object*> all;
        findAllWithTag(tag, all);
        for (Object* o : all)
            if (std::find(seen.begin(), seen.end(), o) == seen.end()) {
                seen.push_back(o);
                times.push_back(engine::time::time() - start);
                EXPECT_EQ(o->transform().position(), Vec3(0, 0, -30)) << "the one spawn point";
                EXPECT_NEAR(o->transform().eulerAngles().y, 0, 1e-3)
                    << "upright, not turned like the spawn point";
            }
    }
    double start = 0;
    void begin() {
        start = engine::time::time();
        spawner->CustomerSpawn();
        note("Buyer", buyerTimes);
        note("Seller", sellerTimes);
    }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want,
                 const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.05) << what << " #" << i;
}

TEST_F(Spawner, BuyersAtOnceAndEvery15SellersAfter5AndEvery20UpToThreeEach) {
    run(3);
    EXPECT_EQ(spawner->ActiveBuyer, 0) << "idle until told";
    begin();
    EXPECT_EQ(buyerTimes.size(), 1u) << "the first buyer comes in the same call";
    watch(100);
    expectTimes(buyerTimes, {0, 15, 30}, "buyers");
    expectTimes(sellerTimes, {5, 25, 45}, "sellers");
    EXPECT_EQ(spawner->ActiveBuyer, 3);
    EXPECT_EQ(spawner->ActiveSeller, 3);
}

TEST_F(Spawner, ADepartureBringsAReplacementAndTheCountNeverPassesThree) {
    begin();
    watch(50);  // three of each
    ASSERT_EQ(buyerTimes.size(), 3u);
    ASSERT_EQ(sellerTimes.size(), 3u);
    // Two buyers leave 5 s apart: each is replaced at once, and nothing follows.
    spawner->buyer();
    watch(5);
    spawner->buyer();
    watch(40);
    expectTimes(buyerTimes, {0, 15, 30, 50, 55}, "buyers");
    EXPECT_EQ(spawner->ActiveBuyer, 3);
    EXPECT_EQ(mostBuyers, 3);
    // A seller leaves: its replacement comes 5 s later, never at once.
    const double left = engine::time::time() - start;
    spawner->seller();
    EXPECT_EQ(spawner->ActiveSeller, 2);
    watch(40);
    ASSERT_EQ(sellerTimes.size(), 4u);
    EXPECT_NEAR(sellerTimes[3], left + 5, 0.05);
    EXPECT_EQ(spawner->ActiveSeller, 3);
    EXPECT_EQ(mostSellers, 3);
}

}  // namespace
}  // namespace customer_test

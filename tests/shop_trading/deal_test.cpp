// A deal belongs to one customer: an opened offer freezes that customer's patience, its result
// ends that customer's wait at once, and a customer whose patience runs out leaves by itself
// from wherever it waits, the others moving up with their patience still counting.
#include "customer_scene.h"

namespace customer_test {
namespace {

using Deals = CustomerScene;

struct DealSide {
    const char* name;
    QueueCustomer& (*make)(CustomerScene&);
    bool bagAfterPass;
};

const DealSide kDealSides[] = {
    {"buyer",
     [](CustomerScene& s) -> QueueCustomer& {
         return s.customer<BuyerAIController>({kBuyerX, 0, -10});
     },
     true},
    {"seller",
     [](CustomerScene& s) -> QueueCustomer& {
         return s.customer<SellerAIController>({kSellerX, 0, -10});
     },
     false},
};

TEST_F(Deals, AnOpenedDealFreezesPatienceAndItsResultEndsTheWaitAtOnce) {
    for (const DealSide& side : kDealSides)
        for (bool pass : {true, false}) {
            SCOPED_TRACE(std::string(side.name) + (pass ? " pass" : " fail"));
            ASSERT_TRUE(world.loadSceneNow("shop"));
            QueueCustomer& c = side.make(*this);
            const bool bagBefore = c.ShoppingBag->activeSelf();
            put(c, kFirstZ);
            run(2.5f);
            ASSERT_EQ(c.TimeToWait, 28);
            ASSERT_TRUE(c.readyToDeal());
            c.dealStarted();
            run(3);
            EXPECT_EQ(c.TimeToWait, 28) << "frozen";
            c.dealEnded(pass);
            EXPECT_TRUE(c.DealDone) << "in the same frame";
            EXPECT_FALSE(c.readyToDeal());
            EXPECT_EQ(c.ShoppingBag->activeSelf(), pass ? side.bagAfterPass : bagBefore);
        }
}

// Patience running out at the second place sends that customer away, not the one at the
// counter; the one from the chair moves up with its patience counting.
TEST_F(Deals, PatienceRunningOutBehindTheCounterSendsOnlyThatCustomerAway) {
    for (const DealSide& side : kDealSides) {
        SCOPED_TRACE(side.name);
        ASSERT_TRUE(world.loadSceneNow("shop"));
        QueueCustomer& first = side.make(*this);
        put(first, kFirstZ);
        QueueCustomer& tired = side.make(*this);
        tired.SecondPositionTim = 2;
        put(tired, kSecondZ);
        QueueCustomer& third = side.make(*this);
        put(third, kChairZ);
        ASSERT_TRUE(third.chairoccur);
        first.dealStarted();  // an offer is open with the first
        run(3);
        EXPECT_TRUE(tired.DealDone);
        EXPECT_FALSE(first.DealDone);
        EXPECT_TRUE(first.readyToDeal());
        // The second place is free at once, even before the tired one walks out of its volume.
        EXPECT_FALSE(tired.secondposoccur);
        EXPECT_TRUE(walking(third)) << "got up for the second place";
        put(tired, kShopZ);
        put(third, kSecondZ);
        ASSERT_TRUE(third.secondposoccur);
        const float patience = third.TimeToWait;
        run(2);
        EXPECT_EQ(third.TimeToWait, patience - 2) << "still counting";
    }
}

}  // namespace
}  // namespace customer_test

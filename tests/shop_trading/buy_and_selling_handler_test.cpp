// Deal requests: posted as flags, applied at the next physics step to the first customer of the
// right tag standing in the handler's volume.
#include "customer_scene.h"

namespace customer_test {
namespace {

using Deals = CustomerScene;

// One row per side, so that a single test body covers both handlers, which are separate classes.
// Plain function pointers suffice because the lambdas in the table capture nothing.
struct DealSide {
    const char* name;
    QueueCustomer& (*make)(CustomerScene&);
    void (*dealStart)(std::string_view);
    void (*deal)(std::string_view, std::string_view);
    const char* word;       // the side's own word
    const char* otherWord;  // the other side's, ignored here
    bool bagAfterPass;
};

// Each lambda reads the handler's instance when it is called, not when the table is built, so it
// reaches the handler of whichever scene is loaded at that moment.
const DealSide kDealSides[] = {
    {"buyer",
     [](CustomerScene& s) -> QueueCustomer& {
         // Twelve units short of the first place at z = 2, so a new customer starts outside the
         // deal volume.
         return s.customer<BuyerAIController>({kBuyerX, 0, -10});
     },
     [](std::string_view s) { BuyAndSellingHandler::instance->DealStart(s); },
     [](std::string_view s, std::string_view ss) { BuyAndSellingHandler::instance->deal(s, ss); },
     "Buyer", "Seller", true},
    {"seller",
     [](CustomerScene& s) -> QueueCustomer& {
         return s.customer<SellerAIController>({kSellerX, 0, -10});
     },
     [](std::string_view s) { BuyAndSellingHandler2::instance->DealStart(s); },
     [](std::string_view s, std::string_view ss) { BuyAndSellingHandler2::instance->deal(s, ss); },
     "Seller", "Buyer", false},
};

TEST_F(Deals, OpeningFreezesPatienceAndTheResultComesAtTheNextStep) {
    for (const DealSide& side : kDealSides)
        for (const char* result : {"Pass", "Fail"}) {
            // Reloading gives each of the four passes, two sides by two results, an unoccupied
            // first place.
            ASSERT_TRUE(world.loadSceneNow("shop"));
            QueueCustomer& c = side.make(*this);
            const bool bagBefore = c.ShoppingBag->activeSelf();
            put(c, kFirstZ);
            run(2.5f);
            // Patience starts at 30 and drops once per whole second, so 2.5 s leave 28. The half
            // second keeps the checks away from the moment of a tick.
            ASSERT_EQ(c.TimeToWait, 28) << side.name;
            // The other side's words change nothing here.
            side.dealStart(side.otherWord);
            side.deal(side.otherWord, "Pass");
            run(1);
            EXPECT_EQ(c.TimeToWait, 27) << side.name << ": still counting";
            EXPECT_FALSE(c.DealDone) << side.name;

            side.dealStart(side.word);
            nextStep();
            run(3);
            // Three more seconds of counting would have brought this to 24.
            EXPECT_EQ(c.TimeToWait, 27) << side.name << ": frozen";
            side.deal(side.word, result);
            EXPECT_FALSE(c.DealDone) << side.name << ": not before the physics step";
            nextStep();
            EXPECT_TRUE(c.DealDone) << side.name << " " << result;
            const bool pass = std::string_view(result) == "Pass";
            // A pass sets the bag to the side's own value, while a fail must leave it as it was
            // before the deal.
            EXPECT_EQ(c.ShoppingBag->activeSelf(), pass ? side.bagAfterPass : bagBefore)
                << side.name << " " << result;
        }
}

TEST_F(Deals, ARequestWithNobodyThereWaitsForTheNextCustomer) {
    for (const DealSide& side : kDealSides) {
        // Posted while the volume is empty; two seconds of physics steps must not use the request
        // up.
        side.deal(side.word, "Pass");
        run(2);
        QueueCustomer& c = side.make(*this);
        EXPECT_FALSE(c.DealDone) << side.name << ": outside the volume";
        put(c, kFirstZ);
        EXPECT_TRUE(c.DealDone) << side.name;
        EXPECT_EQ(c.ShoppingBag->activeSelf(), side.bagAfterPass) << side.name;
    }
}

TEST_F(Deals, OnlyOneOfTwoCustomersInTheVolumeGetsTheResult) {
    for (const DealSide& side : kDealSides) {
        QueueCustomer& a = side.make(*this);
        QueueCustomer& b = side.make(*this);
        // The two stand 1.6 apart, on either side of the place's centre.
        put(a, kFirstZ, -0.8f);
        put(b, kFirstZ, 0.8f);
        side.deal(side.word, "Fail");
        nextStep();
        run(1);
        // The sum accepts either customer as the one served. The extra second before it would
        // expose a request that stayed pending and reached the other customer in a later step.
        EXPECT_EQ(int(a.DealDone) + int(b.DealDone), 1) << side.name;
    }
}

TEST_F(Deals, ACustomerOfTheOtherKindInTheVolumeIsPassedOver) {
    // A seller wanders into the buyers' deal volume while a buyer's result is pending.
    auto& seller = customer<SellerAIController>({kSellerX, 0, -10});
    // Positioned directly because put() derives x from the customer's own type and would send a
    // seller to x = 10.
    seller.transform().setPosition({kBuyerX, 0, kFirstZ});
    BuyAndSellingHandler::instance->deal("Buyer", "Pass");
    run(1);
    EXPECT_FALSE(seller.DealDone);
    auto& buyer = customer<BuyerAIController>({kBuyerX, 0, -10});
    // Half a unit aside, as the seller still stands at the centre. The buyer finishing now shows
    // that the seller did not use up the request.
    put(buyer, kFirstZ, 0.5f);
    EXPECT_TRUE(buyer.DealDone);
    EXPECT_FALSE(seller.DealDone);
}

}  // namespace
}  // namespace customer_test

// Sellers queue like buyers at their own places; what differs is checked on both sides at once.
#include "customer_scene.h"

namespace customer_test {
namespace {

using Sides = CustomerScene;

// Runs the same checks on a buyer and a seller from a table that holds how to make each one and
// what should differ: the thought, the facing and the tag. Customers are made away from the queue
// and then put at a place, which makes them claim it, turn, and register with their side's
// handler. The tests also check that neither side's places, registration or spawn counts react to
// the other.
struct Side {
    const char* name;
    QueueCustomer& (*make)(CustomerScene&);
    const char* thought;
    float facingY;  // degrees, 0..360
    const char* tag;
    const char* otherTag;
};

const Side kSides[] = {
    {"buyer",
     [](CustomerScene& s) -> QueueCustomer& {
         return s.customer<BuyerAIController>({kBuyerX, 0, -10});
     },
     "I Want ", 0, "Buyer", "Seller"},
    {"seller",
     [](CustomerScene& s) -> QueueCustomer& {
         return s.customer<SellerAIController>({kSellerX, 0, -10});
     },
     "I Sell ", 270, "Seller", "Buyer"},
};

// Each side has its own handler singleton with its own slot; the result is null while nobody is
// registered there.
Object* registered(const char* tag) {
    return std::string_view(tag) == "Buyer" ? BuyAndSellingHandler::instance->Buyer.get()
                                            : BuyAndSellingHandler2::instance->Seller.get();
}

TEST_F(Sides, ThoughtFacingAndRegistrationAtTheFirstPlace) {
    for (const Side& side : kSides) {
        QueueCustomer& first = side.make(*this);
        // The customer holds its wish as two indices into the shop's catalogue, so the expected
        // thought is built from the same record.
        const auto& item = InventroyPurchaseHandler::instance->category[size_t(first.categroy)]
                               .subcategory[size_t(first.subcatgroy)];
        EXPECT_EQ(first.ThinkBox->child(1)->getComponent<Text>()->text, side.thought + item.name);
        put(first, kFirstZ);
        EXPECT_NEAR(first.transform().eulerAngles().y, side.facingY, 1e-3) << side.name;
        EXPECT_EQ(registered(side.tag), &first.object()) << side.name;
        EXPECT_EQ(registered(side.otherTag), nullptr) << side.name;
        QueueCustomer& second = side.make(*this);
        // Turned away first, because a buyer's expected facing of 0 could otherwise pass without
        // any turn being made.
        second.transform().setEulerAngles({0, 45, 0});
        put(second, kSecondZ);
        ASSERT_TRUE(second.secondposoccur) << side.name;
        EXPECT_NEAR(second.transform().eulerAngles().y, side.facingY, 1e-3) << side.name;
        for (QueueCustomer* c : {&first, &second}) {
            // Moved far out of the place volumes before being destroyed, and followed by a step,
            // so the places are left and the registration is empty when the other side's turn
            // comes.
            c->transform().setPosition({0, 0, 100});
            destroy(c->object());
        }
        nextStep();
    }
}

TEST_F(Sides, PlacesOfOneSideAreNotTheOthers) {
    auto& buyer = customer<BuyerAIController>({kBuyerX, 0, -10});
    put(buyer, kFirstZ);
    ASSERT_TRUE(BuyerPosTriggerHandler::instance->FirstPosOccur);
    EXPECT_FALSE(SellerPosTriggerHandler::instance->FirstPosOccur);
    EXPECT_FALSE(SellerPosTriggerHandler::instance->firstpos);
    // A seller put at the buyers' first place claims nothing there and does not stop.
    auto& seller = customer<SellerAIController>({kSellerX, 0, -10});
    // Half a unit beside the buyer already there, so both stand in the buyers' first place without
    // sharing one spot.
    seller.transform().setPosition({kBuyerX + 0.5f, 0, kFirstZ});
    nextStep();
    EXPECT_FALSE(seller.firstposoccur || seller.gotodestination);
    EXPECT_FALSE(SellerPosTriggerHandler::instance->firstpos);
    put(seller, kFirstZ);
    EXPECT_TRUE(seller.firstposoccur) << "its own first place is free";
}

TEST_F(Sides, PatienceRunningOutIsToldToTheOwnSideOnly) {
    for (const Side& side : kSides) {
        ASSERT_TRUE(world.loadSceneNow("shop"));  // a spawner that was never told anything
        // Loading the scene replaces the spawner, so the pointer has to be fetched again for each
        // side.
        spawner = CustomerSpawnHandler::instance.get();
        // Both sides have a customer at the first place; only one side's patience runs out.
        auto& buyer = customer<BuyerAIController>({kBuyerX, 0, -10});
        auto& seller = customer<SellerAIController>({kSellerX, 0, -10});
        // The casts give both branches the common base type, which the conditional operator needs
        // to yield a reference to one of the two customers.
        QueueCustomer& tired = std::string_view(side.tag) == "Buyer"
                                   ? static_cast<QueueCustomer&>(buyer)
                                   : static_cast<QueueCustomer&>(seller);
        QueueCustomer& patient = &tired == &buyer ? static_cast<QueueCustomer&>(seller)
                                                  : static_cast<QueueCustomer&>(buyer);
        // Shortened before the customer arrives, and for this one only; the other keeps its normal
        // patience and must outlast the 3 s.
        tired.FirstPositionTime = 2;
        put(buyer, kFirstZ);
        put(seller, kFirstZ);
        run(3);
        EXPECT_TRUE(tired.DealDone) << side.name;
        EXPECT_FALSE(patient.DealDone) << side.name;
        // Patience ends about 2 s in, so a delayed replacement is due near 7 s and the 9 s run in
        // all leave room for it.
        run(6);  // a seller's replacement comes 5 s after the call
        EXPECT_EQ(spawned(side.tag), 1) << side.name;
        EXPECT_EQ(spawned(side.otherTag), 0) << side.name;
        // The replacement is counted again, so both counts are back at 0.
        EXPECT_EQ(spawner->ActiveBuyer, 0) << side.name;
        EXPECT_EQ(spawner->ActiveSeller, 0) << side.name;
    }
}

}  // namespace
}  // namespace customer_test

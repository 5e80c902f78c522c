// Buyers: the item they want, the first free place, moving up, the chair, patience, leaving
// once and removal in the end volume.
#include <set>

#include "customer_scene.h"

namespace customer_test {
namespace {

using Buyers = CustomerScene;
BuyerPosTriggerHandler& places() {
    return *BuyerPosTriggerHandler::instance;
}

TEST_F(Buyers, WantACatalogueItemAndSaySo) {
    const auto& catalogue = InventroyPurchaseHandler::instance->category;
    std::set<std::pair<int, int>> chosen;
    for (int i = 0; i < 40; ++i) {
        auto& b = customer<BuyerAIController>({float(i), 0, -50});
        ASSERT_GE(b.categroy, 0);
        ASSERT_LT(b.categroy, int(catalogue.size()));
        const auto& items = catalogue[size_t(b.categroy)].subcategory;
        ASSERT_GE(b.subcatgroy, 0);
        ASSERT_LT(b.subcatgroy, int(items.size()));
        chosen.insert({b.categroy, b.subcatgroy});
        const Text* words = b.ThinkBox->child(1)->getComponent<Text>();
        EXPECT_EQ(words->text, "I Want " + items[size_t(b.subcatgroy)].name);
    }
    EXPECT_EQ(chosen.size(), 3u) << "every item of both categories is wanted sometimes";
}

TEST_F(Buyers, TakeTheFirstFreePlaceEachWithItsPatience) {
    auto& first = customer<BuyerAIController>({0, 0, -10});
    first.transform().setEulerAngles({0, 45, 0});
    EXPECT_FALSE(timerShown(first));
    put(first, kFirstZ);
    EXPECT_TRUE(first.firstposoccur);
    EXPECT_TRUE(places().FirstPosOccur && places().firstpos);
    EXPECT_EQ(BuyAndSellingHandler::instance->Buyer.get(), &first.object());
    EXPECT_NEAR(glm::length(first.transform().eulerAngles() - Vec3(0)), 0, 1e-3);
    EXPECT_EQ(first.TimeToWait, 30);
    EXPECT_TRUE(timerShown(first));
    EXPECT_FALSE(walking(first));
    EXPECT_TRUE(first.agent->isStopped);

    auto& second = customer<BuyerAIController>({0, 0, -10});
    put(second, kSecondZ);
    EXPECT_TRUE(second.secondposoccur && places().SecondPosOccur);
    EXPECT_FALSE(second.firstposoccur);
    EXPECT_EQ(second.TimeToWait, 20);
    EXPECT_TRUE(timerShown(second));

    // The chair is reached before its volume: the buyer sits.
    auto& third = customer<BuyerAIController>({0, 0, -10});
    put(third, kChairZ);
    EXPECT_TRUE(third.chairoccur);
    EXPECT_TRUE(places().chairpos && places().ChairPosOccur);
    EXPECT_EQ(third.transform().position(), Vec3(1, 0.5f, 6)) << "moved onto the seat";
    EXPECT_NEAR(third.transform().eulerAngles().y, 180, 1e-3);
    EXPECT_TRUE(third.anim->getBool("Sit"));
    EXPECT_FALSE(third.getComponent<Collider>()->enabled());
    EXPECT_TRUE(third.getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(third.agent->enabled());
    EXPECT_EQ(third.TimeToWait, 10);
    run(1);
    EXPECT_TRUE(third.chairoccur) << "switching its collider off on the seat loses no place";

    // No place left: the fourth walks past the shop position to the end and is removed without
    // a deal; turning to the end it gives the spawner its count back, once.
    auto& fourth = customer<BuyerAIController>({0, 0, -10});
    EXPECT_TRUE(walking(fourth));
    put(fourth, kShopZ);
    EXPECT_TRUE(fourth.endpos);
    EXPECT_FALSE(fourth.FillImg->object().activeSelf());
    EXPECT_FALSE(fourth.timerstart);
    EXPECT_EQ(spawned("Buyer"), 1) << "a replacement comes at once";
    Ref<Object> gone = &fourth.object();
    put(fourth, kEndZ);
    EXPECT_FALSE(gone);
    EXPECT_EQ(spawned("Buyer"), 1);
}

// A place is freed by the customer leaving it, whatever moved it out of the volume: the chair's
// sitter gets up inside the chair volume and may be carried off without an exit being seen.
TEST_F(Buyers, ACustomerLeavingAPlaceFreesItWithoutWaitingForItsVolume) {
    auto& first = customer<BuyerAIController>({0, 0, -10});
    put(first, kFirstZ);
    auto& second = customer<BuyerAIController>({0, 0, -10});
    put(second, kSecondZ);
    auto& sitter = customer<BuyerAIController>({0, 0, -10});
    put(sitter, kChairZ);
    ASSERT_TRUE(sitter.chairoccur && places().chairpos);
    sitter.dealEnded(false);
    frame();
    EXPECT_FALSE(places().chairpos || places().ChairPosOccur) << "still inside the chair volume";
    EXPECT_TRUE(sitter.getComponent<Collider>()->enabled()) << "got up";
    EXPECT_TRUE(sitter.agent->enabled());
    nextStep();
    EXPECT_FALSE(places().chairpos) << "getting up inside the volume claims nothing";
    auto& next = customer<BuyerAIController>({0, 0, -10});
    put(next, kChairZ);
    EXPECT_TRUE(next.chairoccur) << "the chair is taken again";
    // A customer removed while it holds a place gives it up too.
    destroy(second.object());
    frame();
    EXPECT_FALSE(places().SecondPosOccur || places().Secondpos);
}

// One customer walking through a place another holds does not free it when it walks out.
TEST_F(Buyers, WalkingThroughAPlaceLeavesItToItsHolder) {
    auto& first = customer<BuyerAIController>({0, 0, -10});
    put(first, kFirstZ);
    auto& passer = customer<BuyerAIController>({0, 0, -10});
    put(passer, kFirstZ, 0.5f);
    put(passer, kSecondZ);
    EXPECT_TRUE(places().firstpos && places().FirstPosOccur);
    EXPECT_TRUE(first.firstposoccur);
    EXPECT_TRUE(passer.secondposoccur);
}

TEST_F(Buyers, OnlyTheFirstFreePlaceStopsABuyer) {
    // Standing at the second place or the chair while the first place is free, a buyer keeps
    // heading for the first place; near the shop position it does not turn to leave.
    auto& b = customer<BuyerAIController>({0, 0, -10});
    for (float z : {kSecondZ, kChairZ, kShopZ}) {
        put(b, z);
        EXPECT_FALSE(b.secondposoccur || b.chairoccur || b.endpos) << z;
        EXPECT_TRUE(walking(b)) << z;
    }
    put(b, kFirstZ);
    EXPECT_TRUE(b.firstposoccur);
}

TEST_F(Buyers, ABuyerInTheChairVolumeBeforeReachingTheChairDoesNotSit) {
    auto& first = customer<BuyerAIController>({0, 0, -10});
    put(first, kFirstZ);
    auto& second = customer<BuyerAIController>({0, 0, -10});
    put(second, kSecondZ);
    auto& late = customer<BuyerAIController>({0, 0, -10});
    put(late, kChairVolumeZ + 0.4f);  // inside the chair's volume, 1.9 from the chair
    EXPECT_TRUE(places().chairpos) << "claimed on entering";
    put(late, kChairZ + 1.1f);  // within reach of the chair, still inside the volume
    EXPECT_FALSE(late.chairoccur);
    EXPECT_FALSE(late.anim->getBool("Sit"));
    EXPECT_TRUE(walking(late)) << "it walks on, towards the shop position";
}

TEST_F(Buyers, MoveUpWhenThePlaceAheadFreesAndKeepCountingFromTheNewPatience) {
    auto& first = customer<BuyerAIController>({0, 0, -10});
    put(first, kFirstZ);
    auto& second = customer<BuyerAIController>({0, 0, -10});
    put(second, kSecondZ);
    run(2.5f);
    EXPECT_EQ(second.TimeToWait, 18);
    // The first buyer is served and walks out of the first place.
    first.dealEnded(true);
    put(first, kShopZ);
    EXPECT_FALSE(places().FirstPosOccur || places().firstpos);
    EXPECT_TRUE(walking(second)) << "heads for the first place";
    put(second, kFirstZ);
    EXPECT_TRUE(second.firstposoccur);
    EXPECT_FALSE(second.secondposoccur) << "left the second place's volume";
    EXPECT_FALSE(places().SecondPosOccur);
    EXPECT_EQ(second.TimeToWait, 30);
    EXPECT_EQ(BuyAndSellingHandler::instance->Buyer.get(), &second.object());
    // The one routine goes on, now from 30, still once per second.
    run(3);
    EXPECT_EQ(second.TimeToWait, 27);
}

TEST_F(Buyers, CountPatienceOncePerSecondAndLeaveOnceWhenItRunsOut) {
    auto& b = customer<BuyerAIController>({0, 0, -10});
    put(b, kFirstZ);
    const Image& fill = *b.FillImg;
    const Text& time = *b.TimeText;
    run(0.9f);
    EXPECT_EQ(b.TimeToWait, 30);
    run(0.2f);
    EXPECT_EQ(b.TimeToWait, 29);
    EXPECT_EQ(time.text, "29");
    EXPECT_FLOAT_EQ(fill.fillAmount, 29.0f / 30);
    run(27);
    EXPECT_EQ(b.TimeToWait, 2);
    EXPECT_FALSE(b.DealDone);
    run(2);
    EXPECT_EQ(time.text, "0");
    EXPECT_TRUE(b.DealDone) << "it gave up";
    EXPECT_FALSE(timerShown(b));
    EXPECT_FALSE(b.ThinkBox->activeSelf());
    EXPECT_FALSE(b.ShoppingBag->activeSelf()) << "a fail shows no bag";
    EXPECT_TRUE(walking(b));
    run(3);
    EXPECT_EQ(spawned("Buyer"), 1) << "the spawner was told once";
    EXPECT_EQ(spawned("Seller"), 0);
    Ref<Object> gone = &b.object();
    put(b, kEndZ);
    EXPECT_FALSE(gone);
    EXPECT_EQ(spawned("Buyer"), 1);
}

TEST_F(Buyers, NoPatienceAtArrivalFailsAtOnce) {
    auto& b = customer<BuyerAIController>({0, 0, -10});
    b.FirstPositionTime = 0;
    put(b, kFirstZ);
    EXPECT_TRUE(b.DealDone);
    EXPECT_EQ(b.TimeToWait, 0);
}

TEST_F(Buyers, HalfSecondsShowInTheTimer) {
    auto& b = customer<BuyerAIController>({0, 0, -10});
    b.FirstPositionTime = 30.5f;
    put(b, kFirstZ);
    run(1.1f);
    EXPECT_EQ(b.TimeText->text, "29.5");
}

}  // namespace
}  // namespace customer_test

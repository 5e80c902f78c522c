// The gameplay scene as the app loads it: it stays up without errors, its places and volumes
// fit the customers' arrival rule, every place is reachable on the nav mesh, and customers
// spawned into it fill all six places and leave through the end volume.
#include <cmath>

#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"
#include "engine_interface/render.h"
#include "engine_interface/ui.h"
#include "gameplay_scene_fixture.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/customer_spawn_handler.h"

namespace {

using namespace gameplay_scene_test;

// The floor spot under a place's point.
Vec3 spotOf(const engine::Object& place) {
    Vec3 p = place.transform().position();
    return {p.x, 0, p.z};
}

// A box trigger volume's world box (volumes in this scene are turned only about the up axis
// by quarter turns, so the box stays axis-aligned).
struct Box {
    Vec3 min, max;
    float distanceXZ(Vec3 p) const {
        float dx = std::max({min.x - p.x, 0.f, p.x - max.x});
        float dz = std::max({min.z - p.z, 0.f, p.z - max.z});
        return std::sqrt(dx * dx + dz * dz);
    }
};

Box volumeOf(const engine::Object& o) {
    auto* c = o.getComponent<engine::Collider>();
    EXPECT_TRUE(c && c->isTrigger) << o.path() << " is no trigger volume";
    Vec3 half = c->size * o.transform().lossyScale() * 0.5f;
    Vec3 corner = o.transform().rotation() * half;
    Vec3 centre = o.transform().transformPoint(c->center);
    Vec3 h = glm::abs(corner);
    return {centre - h, centre + h};
}

TEST_F(GameplayScene, StaysUpHeadlessWithoutErrorsThroughTheOpening) {
    load();
    // A fresh install: past the opening (29 s) into the guide line.
    play(35);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(tagged("Player").activeInHierarchy());
    EXPECT_EQ(tagged("Player").name(), "PlayerSam");
    EXPECT_NE(CustomerSpawnHandler::instance.get(), nullptr);
}

// Customers stop within the arrival distance of a place's spot: the place's volume must hold
// every spot they can stop at, and must not reach a customer stopped at the neighbouring place.
TEST_F(GameplayScene, PlaceVolumesHoldTheirStoppingRingsAndNoNeighbours) {
    load();
    struct Case {
        const char* place;
        const char* volume;
        const char* neighbour;
    } cases[] = {
        {"FPB", "BuyerFirstPos", "SPB"},
        {"SPB", "BuyerSecondPos", "FPB"},
        {"FPS", "SellerFirstPos", "SPS"},
        {"SPS", "SellerSecondPos", "FPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const engine::Object& place = tagged(c.place);
        EXPECT_EQ(place.transform().position().y, 0) << "a place's marker stands on the floor";
        const float ring = kArrival;
        const Box box = volumeOf(tagged(c.volume));
        // The far side of the ring from where a customer approaches still overlaps the volume.
        for (float angle = 0; angle < 360; angle += 45) {
            float a = glm::radians(angle);
            Vec3 stop = spotOf(place) + Vec3(std::cos(a), 0, std::sin(a)) * ring;
            EXPECT_LT(box.distanceXZ(stop), kCustomerRadius) << "stop at " << angle << " deg";
            Vec3 other = spotOf(tagged(c.neighbour)) + Vec3(std::cos(a), 0, std::sin(a)) * ring;
            EXPECT_GT(box.distanceXZ(other), kCustomerRadius)
                << c.neighbour << "'s customer touches it from " << angle << " deg";
        }
    }
}

TEST_F(GameplayScene, ChairsAreReachedBeforeTheirVolumeAndHoldTheSitPosition) {
    load();
    struct Case {
        const char* chair;
        const char* volume;
        const char* sit;
    } cases[] = {{"CPB", "BuyerChairPos", "SitPos"}, {"CPS", "SellerChairPos", "SitPosS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chair);
        const engine::Object& chair = tagged(c.chair);
        const float ring = kArrival;
        const Box box = volumeOf(tagged(c.volume));
        // A customer entering the chair volume before it arrives would give the chair up.
        EXPECT_GT(box.distanceXZ(spotOf(chair)), ring + kCustomerRadius);
        EXPECT_EQ(box.distanceXZ(tagged(c.sit).transform().position()), 0.f);
    }
}

TEST_F(GameplayScene, DealVolumesHoldTheFirstPlacesAndTheCounterHoldsThePlayer) {
    load();
    EXPECT_EQ(volumeOf(BuyAndSellingHandler::instance->object()).distanceXZ(spotOf(tagged("FPB"))),
              0.f);
    EXPECT_EQ(volumeOf(BuyAndSellingHandler2::instance->object()).distanceXZ(spotOf(tagged("FPS"))),
              0.f);
    EXPECT_EQ(volumeOf(tagged("Counter")).distanceXZ(tagged("Player").transform().position()), 0.f);
    // The aiming ray meets the computer's own collider, not a volume.
    auto* computer = tagged("Computer").getComponent<engine::Collider>();
    ASSERT_NE(computer, nullptr);
    EXPECT_FALSE(computer->isTrigger);
}

TEST_F(GameplayScene, EverySpawnPointReachesEveryPlaceAndTheEnd) {
    load();
    const char* targets[] = {"FPB", "SPB",     "CPB",      "FPS",   "SPS",
                             "CPS", "ShopPos", "ShopPoss", "EndPos"};
    for (const auto& spawn : CustomerSpawnHandler::instance->SpawnPosition) {
        for (const char* target : targets) {
            SCOPED_TRACE(spawn->name() + " to " + target);
            std::vector<Vec3> corners;
            Vec3 goal = spotOf(tagged(target));
            ASSERT_TRUE(engine::navigation::calculatePath(spawn->transform().position(), goal,
                                                          engine::navigation::kAllAreas, corners));
            Vec3 last = corners.back();
            EXPECT_LT(glm::length(Vec3(last.x - goal.x, 0, last.z - goal.z)), 0.1f);
        }
    }
}

TEST_F(GameplayScene, CustomersFillAllSixPlacesAndLeaveThroughTheEndVolume) {
    load();
    CustomerSpawnHandler::instance->CustomerSpawn();
    play(75);  // the third seller sits by 70 s; the first buyer is patient until about 100 s
    for (const char* tag : {"Buyer", "Seller"}) {
        SCOPED_TRACE(tag);
        int first = 0, second = 0, chair = 0;
        for (QueueCustomer* c : customers(tag)) {
            first += c->firstposoccur;
            second += c->secondposoccur;
            chair += c->chairoccur;
        }
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(chair, 1);
    }
    auto atFirst = [&](const char* tag) {
        for (QueueCustomer* c : customers(tag))
            if (c->firstposoccur) return c->object().ref();
        return engine::Ref<engine::Object>();
    };
    engine::Ref<engine::Object> buyer = atFirst("Buyer"), seller = atFirst("Seller");
    ASSERT_TRUE(buyer && seller);
    buyer->getComponent<QueueCustomer>()->dealEnded(true);
    seller->getComponent<QueueCustomer>()->dealEnded(true);
    play(20);
    EXPECT_FALSE(buyer) << "the buyer never reached the end volume";
    EXPECT_FALSE(seller) << "the seller never reached the end volume";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Behind the counter, looking across it at the buyer at the first place, the aiming ray passes
// the shopkeeper and reaches that buyer; the buyer waiting at the second place, looked at from
// there, is not taken for a ready one.
TEST_F(GameplayScene, AimingAcrossTheCounterReachesTheBuyerAtTheFirstPlaceOnly) {
    load();
    CustomerSpawnHandler::instance->CustomerSpawn();
    play(40);  // the first buyer waits at the first place, the second at the second place
    engine::Object* first = nullptr;
    engine::Object* second = nullptr;
    for (QueueCustomer* c : customers("Buyer")) {
        if (c->firstposoccur) first = &c->object();
        if (c->secondposoccur) second = &c->object();
    }
    ASSERT_TRUE(first && second);
    engine::Object& player = tagged("Player");
    player.transform().setPosition({-0.6f, 0, 2.5f});
    auto* cam = engine::findByPath("Main Camera")->getComponent<engine::ThirdPersonCamera>();
    engine::Object& sell = *engine::findByPath("GameplayUI/GamePanel/Actions/SellBtn");
    auto* crossHair =
        engine::findByPath("GameplayUI/GamePanel/Crosshair")->getComponent<engine::Image>();
    auto aimAt = [&](const engine::Object& customer) {
        Vec3 from = player.transform().position() + Vec3(0, cam->pivotHeight, 0);
        Vec3 d = customer.transform().position() + Vec3(0, 1.2f, 0) - from;  // the chest
        cam->yaw = glm::degrees(std::atan2(d.x, d.z));
        cam->pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
        player.transform().setEulerAngles({0, cam->yaw, 0});
        play(0.2);
    };
    aimAt(*first);
    EXPECT_TRUE(sell.activeSelf());
    EXPECT_EQ(crossHair->color, (engine::Color{0, 1, 0, 1}));
    aimAt(*second);
    EXPECT_FALSE(sell.activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

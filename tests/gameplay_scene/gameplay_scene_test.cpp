// The gameplay scene as the app loads it: it stays up without errors, its places and volumes
// fit the customers' arrival rule, every place is reachable on the nav mesh, customers spawned
// into it fill all six places and leave through the end volume, and the thought bubbles of a
// full queue can all be read from behind the counter.
#include <cmath>

#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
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

TEST_F(GameplayScene, TheCounterHoldsThePlayerAndTheComputerStopsTheRay) {
    load();
    // Deals go to the customer an offer was made with, so the deal handlers need no volume.
    EXPECT_EQ(BuyAndSellingHandler::instance->getComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(BuyAndSellingHandler2::instance->getComponent<engine::Collider>(), nullptr);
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

// Where a world-space rectangle lands on the screen, in pixels from the top left.
struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool overlaps(const ScreenBox& o) const {
        return std::min(right, o.right) > std::max(left, o.left) &&
               std::min(bottom, o.bottom) > std::max(top, o.top);
    }
    bool inside(float width, float height) const {
        return left >= 0 && top >= 0 && right <= width && bottom <= height;
    }
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

struct Projection {
    engine::Mat4 viewProjection;
    float width, height;
    engine::Vec2 pixel(Vec3 world) const {
        const engine::Vec4 c = viewProjection * engine::Vec4(world, 1);
        return {(c.x / c.w + 1) / 2 * width, (1 - c.y / c.w) / 2 * height};
    }
    float depth(Vec3 world) const { return (viewProjection * engine::Vec4(world, 1)).w; }
};

ScreenBox boxOf(const engine::Object& canvas, const Projection& view) {
    const auto* rect = canvas.getComponent<engine::RectTransform>();
    const engine::Vec2 min = -rect->pivot * rect->sizeDelta, max = min + rect->sizeDelta;
    ScreenBox box;
    for (engine::Vec2 corner : {min, max, engine::Vec2(min.x, max.y), engine::Vec2(max.x, min.y)}) {
        const engine::Vec2 p = view.pixel(canvas.transform().transformPoint(Vec3(corner, 0)));
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

// With every place taken, seen from where the shopkeeper stands behind the counter: looking
// over the counter, and turned to either line. Each waiting customer's bubble stands over its
// head, on the screen, with its words at least 12 pixels high on a 720-pixel screen, and no
// bubble covers another. The lines run away from the counter, so without keeping apart the
// bubbles of one line stack on one spot, and the farther ones shrink.
TEST_F(GameplayScene, EveryThoughtBubbleOfAFullQueueCanBeReadFromBehindTheCounter) {
    engine::screen::setSize(1280, 720);
    load();
    CustomerSpawnHandler::instance->CustomerSpawn();
    auto seated = [&](const char* tag) {
        int first = 0, second = 0, chair = 0;
        for (QueueCustomer* c : customers(tag)) {
            first += c->firstposoccur;
            second += c->secondposoccur;
            chair += c->chairoccur;
        }
        return first == 1 && second == 1 && chair == 1;
    };
    for (int second = 0; second < 150 && !(seated("Buyer") && seated("Seller")); ++second)
        play(1);
    ASSERT_TRUE(seated("Buyer") && seated("Seller")) << "the six places never filled";

    engine::Object& player = tagged("Player");
    player.transform().setPosition(
        engine::findByPath("Levels/PlayerStart")->transform().position());
    auto* rig = engine::findByPath("Main Camera")->getComponent<engine::ThirdPersonCamera>();
    const float overCounter = rig->yaw;
    auto lineYaw = [&](const char* tag) {
        Vec3 middle(0);
        for (QueueCustomer* c : customers(tag))
            middle += c->object().transform().position() / 3.f;
        const Vec3 d = middle - player.transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    };
    struct View {
        const char* name;
        float yaw;
        const char* line;  ///< The tag of the line looked at, whose bubbles must all be in view.
    };
    const View views[] = {
        {"over the counter", overCounter, nullptr},
        {"turned to the buyers", lineYaw("Buyer"), "Buyer"},
        {"turned to the sellers", lineYaw("Seller"), "Seller"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        rig->yaw = v.yaw;
        player.transform().setEulerAngles({0, v.yaw, 0});
        play(1);  // the bubbles settle
        const engine::Camera& camera = *engine::Camera::main();
        const Projection view{camera.projectionMatrix(1280.f / 720) * camera.viewMatrix(), 1280,
                              720};
        std::vector<std::pair<std::string, ScreenBox>> shown;
        for (const char* tag : {"Buyer", "Seller"})
            for (QueueCustomer* c : customers(tag)) {
                const engine::Object& bubble = *c->ThinkBox->parent();
                const std::string who =
                    c->object().name() + (c->firstposoccur    ? " at the first place"
                                          : c->secondposoccur ? " at the second place"
                                                              : " on the chair");
                const Vec3 head = c->object().find("Body/Head")->transform().position();
                const engine::Vec2 top = view.pixel(head);
                if (view.depth(head) <= camera.nearClipPlane || top.x < 0 || top.x > 1280 ||
                    top.y < 0 || top.y > 720)
                    continue;  // the customer is out of sight
                const ScreenBox box = boxOf(bubble, view);
                shown.emplace_back(who, box);
                EXPECT_LT(box.bottom, top.y) << who << "'s bubble is not over the head";
                EXPECT_TRUE(box.left < top.x && top.x < box.right)
                    << who << "'s bubble is beside the head";
                if (!v.line || std::string_view(v.line) != tag) continue;
                EXPECT_TRUE(box.inside(1280, 720)) << who << "'s bubble is off the screen";
                const auto* words = c->ThinkBox->child(1)->getComponent<engine::Text>();
                const Vec3 at = words->transform().position();
                const float em = float(words->fontSize) * bubble.transform().lossyScale().y;
                const float pixels = view.pixel(at).y - view.pixel(at + Vec3(0, em, 0)).y;
                EXPECT_GE(pixels, 12) << who << "'s words are too small to read";
            }
        EXPECT_GE(shown.size(), 3u);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(shown[i].second.overlaps(shown[j].second))
                    << shown[i].first << "'s bubble covers " << shown[j].first
                    << "'s: " << shown[i].second << " and " << shown[j].second;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

// Aiming behind the counter: which action buttons the crosshair offers, its colour, the
// counter volume, and the reach of the ray.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/physics.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/player_raycast_handler.h"
#include "shop_trading/seller_ai_controller.h"

namespace {

using namespace engine;

// Builds a small world by hand and checks what one frame of the aiming component does to three
// buttons and the crosshair. Targets are placed on the camera's line of sight, while the player is
// moved into or out of a trigger volume at the side, since aiming counts only from behind the
// counter. Customers are disabled and given their state directly, so their own behaviour cannot
// change it. After the player is moved, a few frames must pass before the buttons mean anything.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kUntouched{0, 0, 1, 1};

/// The view looks along +z from (0, 1, 0); the player stands aside at x = -3, in the counter
/// volume or out of it, so that its own capsule is not in the ray's way.
struct Aiming : ::testing::Test {
    // Members are built in the order they are declared, so the world and its physics stand before
    // the first object is created. The references below point at objects of this world and are
    // good only while it lives.
    World world;
    PhysicsModule& physics = world.addModule(std::make_unique<PhysicsModule>());
    Object& view = createObject("Main Camera");
    Object& crossHair = createObject("CrossHair");
    Object& computerBtn = createObject("ComputerBtn");
    Object& buyBtn = createObject("BuyBtn");
    Object& sellBtn = createObject("SellBtn");
    Object& computerPanel = createObject("ComputerPanel");
    Object& player = createObject("Player");
    PlayerRaycastHandler* aim = nullptr;

    Aiming() {
        view.setTag("MainCamera");
        view.transform().setPosition({0, 1, 0});
        view.addComponent<Camera>();
        crossHair.addComponent<Image>();
        Object& counter = createObject("Counter volume");
        counter.setTag("Counter");
        counter.transform().setPosition({-3, 1, 0});
        auto& volume = counter.addComponent<Collider>();
        volume.isTrigger = true;
        // Around its centre at (-3, 1, 0) the volume reaches from x = -4 to -2, so a player at -3
        // is inside and one at -8 is well outside.
        volume.size = {2, 2, 2};
        auto& capsule = player.addComponent<Collider>();
        capsule.shape = ColliderShape::Capsule;
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        // Half the height of 1.8 as the centre puts the foot of the capsule at the object's
        // origin, so the player is placed by its feet.
        capsule.center = {0, 0.9f, 0};
        // A kinematic body is not pulled down by gravity, so the player stays where a test puts it
        // without a floor.
        player.addComponent<Rigidbody>().isKinematic = true;
        aim = &player.addComponent<PlayerRaycastHandler>();
        aim->ComputerBtn = &computerBtn;
        aim->BuyBtn = &buyBtn;
        aim->SellBtn = &sellBtn;
        aim->CrossHiar = &crossHair;
        aim->ComputerPannel = &computerPanel;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0f / 60);
    }
    Color crossHairColor() const { return crossHair.getComponent<Image>()->color; }
    /// A buyer standing at `at`, arrived at its first place with patience left.
    void readyBuyer(Vec3 at) {
        Object& buyer = createObject("Buyer");
        buyer.setTag("Buyer");
        buyer.transform().setPosition(at);
        buyer.addComponent<Collider>();
        auto& customer = buyer.addComponent<BuyerAIController>();
        customer.setEnabled(false);
        customer.firstposoccur = true;
        customer.TimeToWait = 10;
    }
};

enum class Target { None, Buyer, Seller, Computer, Wall };

// The defaults describe a customer ready to deal. Each variant in the table changes one field, so
// a button that goes off can be traced to that one condition.
struct Customer {
    bool atFirstPlace = true;
    float patience = 10;
    bool dealDone = false;
};

struct Buttons {
    bool computer, buy, sell;
    bool operator==(const Buttons&) const = default;
    // The test library finds this function by argument lookup, so a failed comparison prints
    // button names and not raw bytes.
    friend void PrintTo(const Buttons& b, std::ostream* os) {
        *os << "computer " << b.computer << ", buy " << b.buy << ", sell " << b.sell;
    }
};

std::string colorName(Color c) {
    return c == kRed ? "red" : c == kGreen ? "green" : c == kUntouched ? "untouched" : "other";
}

TEST_F(Aiming, TheCrosshairOffersWhatCanBeUsed) {
    const Customer ready, walking{.atFirstPlace = false}, impatient{.patience = 0},
        done{.dealDone = true};
    // Buttons are given before and after because a target touches only its own: a buyer switches
    // sell, a seller switches buy, the computer its own button, and the rest keep their state.
    // Nothing ahead, a wall, or a player outside the counter switches all three off.
    struct Case {
        const char* name;
        bool inCounter;
        Target target;
        Customer customer;
        float distance;
        int reach;
        Buttons before;
        std::optional<Color> crossHair;  // nullopt: left as it was
        Buttons after;
    } cases[] = {
        {"outside the counter", false, Target::Buyer, ready, 2, 3, {1, 1, 1}, kRed, {0, 0, 0}},
        {"nothing ahead", true, Target::None, ready, 2, 3, {1, 1, 1}, kRed, {0, 0, 0}},
        {"ready buyer", true, Target::Buyer, ready, 2, 3, {1, 1, 0}, kGreen, {1, 1, 1}},
        {"buyer on its way", true, Target::Buyer, walking, 2, 3, {1, 1, 1}, {}, {1, 1, 0}},
        {"buyer out of patience", true, Target::Buyer, impatient, 2, 3, {1, 1, 1}, {}, {1, 1, 0}},
        {"buyer leaving", true, Target::Buyer, done, 2, 3, {1, 1, 1}, {}, {1, 1, 0}},
        {"ready seller", true, Target::Seller, ready, 2, 3, {1, 0, 1}, kGreen, {1, 1, 1}},
        {"seller on its way", true, Target::Seller, walking, 2, 3, {1, 1, 1}, {}, {1, 0, 1}},
        {"computer", true, Target::Computer, ready, 2, 3, {0, 1, 1}, kGreen, {1, 1, 1}},
        {"anything else", true, Target::Wall, ready, 2, 3, {1, 1, 1}, kRed, {0, 0, 0}},
        {"ready buyer within reach",
         true,
         Target::Buyer,
         ready,
         2.9f,
         3,
         {0, 0, 0},
         kGreen,
         {0, 0, 1}},
        {"ready buyer beyond reach",
         true,
         Target::Buyer,
         ready,
         3.5f,
         3,
         {1, 1, 1},
         kRed,
         {0, 0, 0}},
        {"a longer reach", true, Target::Buyer, ready, 3.5f, 5, {0, 0, 0}, kGreen, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* target = nullptr;
        if (c.target != Target::None) {
            target = &createObject("Target");
            // The box's near face is half a unit before its centre.
            target->transform().setPosition({0, 1, c.distance + 0.5f});
            target->addComponent<Collider>();
            // Indexed by the value of Target, so the two lists must keep the same order. The first
            // entry is not reached, because None skips this block.
            const char* tags[] = {"", "Buyer", "Seller", "Computer", "Untagged"};
            target->setTag(tags[int(c.target)]);
            QueueCustomer* customer = nullptr;
            if (c.target == Target::Buyer) customer = &target->addComponent<BuyerAIController>();
            if (c.target == Target::Seller) customer = &target->addComponent<SellerAIController>();
            if (customer) {
                customer->setEnabled(false);  // holds still with the state the case gives it
                customer->firstposoccur = c.customer.atFirstPlace;
                customer->TimeToWait = c.customer.patience;
                customer->DealDone = c.customer.dealDone;
            }
        }
        // The reach is measured to the near face of the box: 2.9 lies within 3, 3.5 does not, and
        // 3.5 lies within 5.
        aim->raycastlenght = c.reach;
        player.transform().setPosition({c.inCounter ? -3.0f : -8.0f, 0, 0});
        frames(4);  // the counter volume has seen the player come or go

        // Set only after the settling frames, which already write to the crosshair and the
        // buttons. The single frame that follows then shows its own effect, and a crosshair still
        // blue was not written to.
        crossHair.getComponent<Image>()->color = kUntouched;
        computerBtn.setActive(c.before.computer);
        buyBtn.setActive(c.before.buy);
        sellBtn.setActive(c.before.sell);
        frames(1);
        EXPECT_EQ(colorName(crossHairColor()), colorName(c.crossHair.value_or(kUntouched)));
        EXPECT_EQ((Buttons{computerBtn.activeSelf(), buyBtn.activeSelf(), sellBtn.activeSelf()}),
                  c.after);
        // The target goes before the next case places its own, or the old box would still stand in
        // the ray.
        if (target) destroy(*target);
        frames(1);
    }
}

// The shopkeeper's own capsule stands between a third-person view and the counter: a layer left
// out of the mask lets the ray through to the customer behind it.
TEST_F(Aiming, LayersLeftOutOfTheMaskDoNotStopTheRay) {
    constexpr int kPlayers = 8;
    Object& inTheWay = createObject("Shopkeeper");
    // This box covers z from 0.5 to 1.5 on the line of sight, in front of the buyer, whose near
    // face is at z = 2.
    inTheWay.transform().setPosition({0, 1, 1});
    inTheWay.addComponent<Collider>().layer = kPlayers;
    readyBuyer({0, 1, 2.5f});
    player.transform().setPosition({-3, 0, 0});
    struct Case {
        int mask;
        bool sell;
    } cases[] = {{physics::kAllLayers, false}, {~(1 << kPlayers), true}};
    // With every layer in the mask the ray stops at the shopkeeper, so the crosshair is red and
    // nothing is offered. Clearing bit 8 alone lets it reach the buyer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        aim->aimLayers = c.mask;
        sellBtn.setActive(false);
        frames(4);
        EXPECT_EQ(sellBtn.activeSelf(), c.sell);
        EXPECT_EQ(colorName(crossHairColor()), c.sell ? "green" : "red");
    }
}

// The opening's story camera hides the main one when the shopkeeper is first shown.
TEST_F(Aiming, AMainCameraShownAfterTheStartIsAimedWith) {
    // Hidden before the first frame, so the component starts with no active main camera. Looking
    // the camera up only once at the start would leave the sell button off for good.
    view.setActive(false);
    readyBuyer({0, 1, 2});
    player.transform().setPosition({-3, 0, 0});
    frames(4);
    EXPECT_FALSE(sellBtn.activeSelf());
    view.setActive(true);
    frames(1);
    EXPECT_TRUE(sellBtn.activeSelf());
}

TEST_F(Aiming, TheComputerPanelTakesThePlaceOfTheCrosshair) {
    // One frame lets the component start before its button calls are made.
    frames(1);
    aim->Computer();
    EXPECT_TRUE(computerPanel.activeSelf());
    EXPECT_FALSE(crossHair.activeSelf());
    aim->ComputerBack();
    EXPECT_FALSE(computerPanel.activeSelf());
    EXPECT_TRUE(crossHair.activeSelf());
}

}  // namespace

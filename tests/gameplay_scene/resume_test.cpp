// Coming back to the shop. A game closed in free mode, with a waiting buyer's request open at the
// counter and a purchase visit's charges paid, reopens at the main menu with every
// coin, unit of stock and booked deal as it was: nothing is charged or lost for what was left
// open. PLAY goes back to the free mode, where the customers come anew.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "game_common/prefs_constants.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/ledger.h"
#include "shop_trading/queue_customer.h"
#include "shop_trading/selling_item_handler.h"
#include "tests/support/app_world.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trading_player.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// What the player owns, as the store holds it.
struct Holdings {
    int32_t coins = 0;
    std::map<std::string, int32_t> stock;
    int deals = 0;
    bool operator==(const Holdings&) const = default;
};

Holdings holdings() {
    Holdings h{engine::prefs::getInt(PrefsConstants::TOTAL_COINS), {}, Ledger::shownDeals()};
    for (const std::string& key : engine::prefs::keys())
        if (key.starts_with(PrefsConstants::Qunatity)) h.stock[key] = engine::prefs::getInt(key);
    return h;
}

bool anyoneReady() {
    for (const char* tag : {"Buyer", "Seller"}) {
        std::vector<engine::Object*> found;
        engine::findAllWithTag(tag, found);
        for (engine::Object* o : found)
            if (auto* c = o->getComponent<QueueCustomer>(); c && c->readyToDeal()) return true;
    }
    return false;
}

QueueCustomer* waiting(engine::Object* atCounter) {
    auto* c = atCounter ? atCounter->getComponent<QueueCustomer>() : nullptr;
    return c && c->readyToDeal() ? c : nullptr;
}

TEST(Resuming, AGameClosedInFreeModeWithDealsOpenReopensAtTheMainMenuWithEverythingKept) {
    TempFolder folder;
    Holdings left;
    {
        auto world = makeAppWorld(folder.path());
        engine::random::seed(5);
        engine::time::setTimeScale(1);
        for (const char* key : {"startanimation", "GuideLine", "FreeMode", "WelcomeBonusClaimed"})
            engine::prefs::setInt(key, 1);
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        world->frame(kFrame);
        CustomerSpawnHandler::instance->CustomerSpawn();
        TradingPlayer player;
        double nextAct = 0;
        while (player.closed().size() < 4 && engine::time::time() < 600) {
            world->frame(kFrame);
            if (engine::time::time() >= nextAct) player.serve(), nextAct += 2;
        }
        ASSERT_GE(player.closed().size(), 4u);
        // Stock bought on the computer: the visit's delivery and tax are paid.
        auto& computer = *InventroyPurchaseHandler::instance;
        computer.SelectCategroy(0);
        computer.SelectSubCategroy(0);
        computer.PurchaseConfirm();
        ASSERT_TRUE(computer.ChargesPay);
        // Wait for a buyer at the counter and leave its request open.
        auto* offers = SellingItemHandler::instance.get();
        while (!waiting(BuyAndSellingHandler::instance->Buyer.get()) && engine::time::time() < 900)
            world->frame(kFrame);
        offers->ShowSellingItem();
        ASSERT_TRUE(offers->offerOpen());
        world->frame(kFrame);
        left = holdings();
        world->shutdown();  // quitting: the last frame's writes are stored
    }

    auto world = makeAppWorld(folder.path());
    engine::time::setTimeScale(1);
    ASSERT_TRUE(world->loadSceneNow("StartupLoading"));
    play(*world, 2.5);
    EXPECT_EQ(engine::scenes::activeName(), "MainMenu");
    EXPECT_EQ(holdings(), left) << "nothing charged, nothing lost for the open offer and visit";
    EXPECT_EQ(engine::prefs::getInt(PrefsConstants::FREE_MODE), 1);

    engine::findByPath("MainMenuUI/Buttons/PlayBtn")->getComponent<engine::Button>()->press();
    for (int i = 0; i < 10 * 60 && engine::scenes::activeName() != "GamePlay"; ++i)
        world->frame(kFrame);
    ASSERT_EQ(engine::scenes::activeName(), "GamePlay");
    world->frame(kFrame);
    EXPECT_FALSE(anyoneReady()) << "the customers come anew: none waits at the counter";
    EXPECT_FALSE(InventroyPurchaseHandler::instance->ChargesPay) << "a new visit pays anew";
    EXPECT_FALSE(SellingItemHandler::instance->offerOpen());
    EXPECT_EQ(holdings(), left);
    world->shutdown();
}

}  // namespace

// An hour in the shop, left alone and with a player trading: the queue never jams. Customers
// keep arriving, every place of both lines is used again and again, nobody stands anywhere
// with patience not counting, and with a player every deal is booked once, to the coin.
#include <algorithm>
#include <string>
#include <vector>

#include "game_common/prefs_constants.h"
#include "gameplay_scene_fixture.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/selling_item_handler.h"

namespace {

using namespace gameplay_scene_test;

constexpr double kHour = 3600;
constexpr double kStandingStill = 10;  // game seconds without moving or counting patience

/// Watches every customer each frame: arrivals at each place, and customers standing still
/// with their patience not counting.
class QueueWatch {
public:
    void look(double now) {
        std::erase_if(seen_, [](const Seen& s) { return !s.customer; });
        for (const char* tag : {"Buyer", "Seller"}) {
            objects_.clear();
            engine::findAllWithTag(tag, objects_);
            for (engine::Object* o : objects_)
                if (auto* c = o->getComponent<QueueCustomer>()) watch(*c, tag, now);
        }
    }
    int arrivals() const { return arrivals_; }
    int arrivalsAt(const std::string& tag, int place) const {
        return placeArrivals_[tag == "Buyer" ? 0 : 1][place];
    }
    int standingStill() const { return standingStill_; }

private:
    struct Seen {
        engine::Ref<QueueCustomer> customer;
        Vec3 position;
        float patience;
        double since;
        bool held[3];
        bool arrived = false;
        bool stuck = false;
    };
    void watch(QueueCustomer& c, const char* tag, double now) {
        auto it = std::find_if(seen_.begin(), seen_.end(),
                               [&](const Seen& s) { return s.customer.get() == &c; });
        if (it == seen_.end()) {
            seen_.push_back({&c, c.transform().position(), c.TimeToWait, now, {}, false, false});
            it = seen_.end() - 1;
        }
        Seen& s = *it;
        const bool held[3] = {c.firstposoccur, c.secondposoccur, c.chairoccur};
        for (int p = 0; p < 3; ++p) {
            if (held[p] && !s.held[p]) {
                ++placeArrivals_[std::string_view(tag) == "Buyer" ? 0 : 1][p];
                if (!s.arrived) ++arrivals_;
                s.arrived = true;
            }
            s.held[p] = held[p];
        }
        const Vec3 at = c.transform().position();
        if (glm::length(at - s.position) > 0.05f || c.TimeToWait != s.patience) {
            s.position = at;
            s.patience = c.TimeToWait;
            s.since = now;
            s.stuck = false;
        } else if (!s.stuck && now - s.since > kStandingStill) {
            s.stuck = true;
            ++standingStill_;
            ADD_FAILURE() << c.object().path() << " stands still at (" << at.x << ", " << at.z
                          << ") with patience " << c.TimeToWait << (c.DealDone ? ", done" : "");
        }
    }

    std::vector<Seen> seen_;
    std::vector<engine::Object*> objects_;
    int arrivals_ = 0;
    int placeArrivals_[2][3] = {};
    int standingStill_ = 0;
};

class QueueHour : public GameplayScene {
protected:
    void SetUp() override {
        load();
        CustomerSpawnHandler::instance->CustomerSpawn();
    }
    /// Plays an hour of game time, calling `act` every two seconds of it.
    template <class Act>
    void playAnHour(Act act) {
        double nextAct = 0;
        while (engine::time::time() < kHour) {
            world->frame(kFrame);
            watch.look(engine::time::time());
            if (engine::time::time() >= nextAct) {
                act();
                nextAct += 2;
            }
        }
    }
    void expectCustomersKeptComing() {
        RecordProperty("arrivals", watch.arrivals());
        EXPECT_GE(watch.arrivals(), 60);
        EXPECT_EQ(watch.standingStill(), 0);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    QueueWatch watch;
};

TEST_F(QueueHour, LeftAloneCustomersKeepComingAndEveryPlaceIsUsedAgain) {
    playAnHour([] {});
    expectCustomersKeptComing();
    for (const char* tag : {"Buyer", "Seller"})
        for (int place = 0; place < 3; ++place) {
            RecordProperty(std::string(tag) + std::to_string(place), watch.arrivalsAt(tag, place));
            EXPECT_GE(watch.arrivalsAt(tag, place), 3) << tag << " place " << place;
        }
}

// A player who serves whoever is ready at the counter: sells what is in stock, buys what coins
// allow, rejects the rest. Every deal moves coins and stock once, and the books balance.
TEST_F(QueueHour, APlayerTradingBooksEveryDealOnceToTheCoin) {
    SellingItemHandler& offers = *SellingItemHandler::instance;
    auto coins = [] { return engine::prefs::getInt(PrefsConstants::TOTAL_COINS); };
    const int32_t start = coins();
    int64_t booked = 0;
    int deals = 0;
    std::vector<engine::Ref<engine::Object>> served;
    auto serve = [&](engine::Object* customer, bool seller) {
        auto* c = customer ? customer->getComponent<QueueCustomer>() : nullptr;
        if (!c || !c->readyToDeal()) return;
        EXPECT_EQ(std::count(served.begin(), served.end(), customer->ref()), 0)
            << customer->path() << " served twice";
        served.push_back(customer->ref());
        if (seller) {
            offers.ShowBuyItem();
            const int32_t price = offers.Price;
            if (coins() >= price) {
                offers.Accept();
                booked -= price;
            } else {
                offers.Buyreject();
            }
        } else {
            offers.ShowSellingItem();
            const int32_t price = offers.Price;
            if (InventroyPurchaseHandler::stockOf(offers.categroy, offers.subcatgroy) > 0) {
                offers.Sell();
                booked += price;
            } else {
                offers.sellreject();
            }
        }
        ++deals;
        EXPECT_FALSE(offers.offerOpen());
        EXPECT_TRUE(c->DealDone);
    };
    playAnHour([&] {
        serve(BuyAndSellingHandler2::instance->Seller.get(), true);
        serve(BuyAndSellingHandler::instance->Buyer.get(), false);
    });
    RecordProperty("deals", deals);
    EXPECT_GE(deals, 60);
    EXPECT_EQ(coins(), start + booked);
    for (const auto& category : InventroyPurchaseHandler::instance->category)
        for (const auto& item : category.subcategory)
            EXPECT_GE(item.quantity, 0) << item.name;
    expectCustomersKeptComing();
}

}  // namespace

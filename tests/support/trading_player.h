#pragma once
// A player who serves whoever is ready at the first place of either line of the gameplay scene:
// sells what is in stock, buys what the coins allow, rejects the rest. It keeps the books of
// every deal (the coins and the stock it moved), to hold against the stored coins and stock,
// and notes what a deal did wrong instead of failing on it, for a test or a harness to report.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/queue_customer.h"
#include "shop_trading/selling_item_handler.h"

class TradingPlayer {
public:
    /// A deal the player closed: bought from a seller, or sold to a buyer.
    struct Booked {
        bool seller;
        int category, subcategory;
        int32_t price;
    };

    /// Serves the seller, then the buyer, at the first place of each line, if ready.
    void serve() {
        if (!SellingItemHandler::instance) return;
        if (BuyAndSellingHandler2::instance)
            serve(BuyAndSellingHandler2::instance->Seller.get(), true);
        if (BuyAndSellingHandler::instance)
            serve(BuyAndSellingHandler::instance->Buyer.get(), false);
    }

    int deals() const { return deals_; }
    int64_t booked() const { return booked_; }          ///< coins earned minus coins paid
    int64_t stockMoved() const { return stockMoved_; }  ///< units bought minus units sold
    /// The deals closed, oldest first (rejected offers are not among them).
    const std::vector<Booked>& closed() const { return closed_; }
    /// What went wrong in a deal, one line each: a customer served twice, an offer left open.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    static int32_t coins() { return engine::prefs::getInt(PrefsConstants::TOTAL_COINS); }

    void serve(engine::Object* customer, bool seller) {
        auto* c = customer ? customer->getComponent<QueueCustomer>() : nullptr;
        if (!c || !c->readyToDeal()) return;
        std::erase_if(served_, [](const engine::Ref<engine::Object>& r) { return !r; });
        if (std::count(served_.begin(), served_.end(), customer->ref()) > 0)
            faults_.push_back(customer->path() + " served twice");
        served_.push_back(customer->ref());
        SellingItemHandler& offers = *SellingItemHandler::instance;
        if (seller) {
            offers.ShowBuyItem();
            const int32_t price = offers.Price;
            if (coins() >= price) {
                closed_.push_back({true, offers.categroy, offers.subcatgroy, price});
                offers.Accept();
                booked_ -= price;
                ++stockMoved_;
            } else {
                offers.Buyreject();
            }
        } else {
            offers.ShowSellingItem();
            const int32_t price = offers.Price;
            if (InventroyPurchaseHandler::stockOf(offers.categroy, offers.subcatgroy) > 0) {
                closed_.push_back({false, offers.categroy, offers.subcatgroy, price});
                offers.Sell();
                booked_ += price;
                --stockMoved_;
            } else {
                offers.sellreject();
            }
        }
        ++deals_;
        if (offers.offerOpen()) faults_.push_back(customer->path() + ": the offer stayed open");
        if (!c->DealDone) faults_.push_back(customer->path() + ": the deal was not done");
    }

    std::vector<engine::Ref<engine::Object>> served_;  // customers still in the shop
    std::vector<std::string> faults_;
    std::vector<Booked> closed_;
    int deals_ = 0;
    int64_t booked_ = 0;
    int64_t stockMoved_ = 0;
};

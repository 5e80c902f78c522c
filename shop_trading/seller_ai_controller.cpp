/*
 * Supplies the sellers' tags, texts and callbacks to the shared queue behaviour in QueueCustomer,
 * which keeps a pointer to kSide. The callbacks look up their handler instance on each call, so a
 * handler may appear after the customer is constructed.
 */
#include "shop_trading/seller_ai_controller.h"

#include "engine_interface/log.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/seller_pos_trigger_handler.h"

// The initialisers must follow the member order of CustomerSide.
const CustomerSide SellerAIController::kSide = {
    .firstPosTag = "FPS",
    .secondPosTag = "SPS",
    .chairPosTag = "CPS",
    .shopPosTag = "ShopPoss",
    .endPosTag = "EndPos",
    .sitPosTag = "SitPosS",
    .firstPosVolume = "SellerFirstPos",
    .secondPosVolume = "SellerSecondPos",
    .chairPosVolume = "SellerChairPos",
    .thought = "I Sell ",
    .facing = {0, -90, 0},
    .showBagOnPass = false,
    .places = []() -> QueuePlaces* { return SellerPosTriggerHandler::instance.get(); },
    .atCounter =
        [](engine::Object& customer) {
            // Stored on arrival at the first place, replacing the previous seller; ShowBuyItem()
            // reads it to open the offer.
            if (auto* h = BuyAndSellingHandler2::instance.get()) h->Seller = &customer;
        },
    .departed =
        [] {
            if (auto* s = CustomerSpawnHandler::instance.get())
                s->seller();
            else
                engine::log::error("SHOP", "no CustomerSpawnHandler to tell of a seller leaving");
        },
};

void SellerAIController::reflect(engine::Reflect<SellerAIController>& r) {
    reflectFields(r);
}

/*
 * Describes a buyer to the shared QueueCustomer code through one constant table of tags, volume
 * names and hooks. The hooks look up their scene components at each call, so the table can exist
 * before any of those has woken.
 */
#include "shop_trading/buyer_ai_controller.h"

#include "engine_interface/log.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buyer_pos_trigger_handler.h"
#include "shop_trading/customer_spawn_handler.h"

const CustomerSide BuyerAIController::kSide = {
    .firstPosTag = "FPB",
    .secondPosTag = "SPB",
    .chairPosTag = "CPB",
    .shopPosTag = "ShopPos",
    .endPosTag = "EndPos",
    .sitPosTag = "SitPos",
    .firstPosVolume = "BuyerFirstPos",
    .secondPosVolume = "BuyerSecondPos",
    .chairPosVolume = "BuyerChairPos",
    .thought = "I Want ",
    .facing = {0, 0, 0},
    .showBagOnPass = true,
    .places = []() -> QueuePlaces* { return BuyerPosTriggerHandler::instance.get(); },
    .atCounter =
        [](engine::Object& customer) {
            // Each arrival replaces the one before; without a deal handler it goes unrecorded,
            // whereas a missing spawner is logged below.
            if (auto* h = BuyAndSellingHandler::instance.get()) h->Buyer = &customer;
        },
    .departed =
        [] {
            if (auto* s = CustomerSpawnHandler::instance.get())
                s->buyer();
            else
                engine::log::error("SHOP", "no CustomerSpawnHandler to tell of a buyer leaving");
        },
};

void BuyerAIController::reflect(engine::Reflect<BuyerAIController>& r) {
    reflectFields(r);
}

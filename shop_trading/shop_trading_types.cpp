#include "shop_trading/shop_trading_types.h"

#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/buyer_pos_trigger_handler.h"
#include "shop_trading/canvas_pos.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/seller_pos_trigger_handler.h"

void registerShopTradingTypes() {
    engine::registerType<CustomerSpawnHandler>();
    engine::registerType<BuyerPosTriggerHandler>();
    engine::registerType<SellerPosTriggerHandler>();
    engine::registerType<BuyerAIController>();
    engine::registerType<SellerAIController>();
    engine::registerType<BuyAndSellingHandler>();
    engine::registerType<BuyAndSellingHandler2>();
    engine::registerType<CanvasPos>();
    engine::registerType<InventroyPurchaseHandler>();
    (void)engine::recordOf<InventroyPurchaseHandler::Categories>();
    (void)engine::recordOf<InventroyPurchaseHandler::SubCategories>();
}

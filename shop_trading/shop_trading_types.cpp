/*
 * Registers the shop's classes with the engine in one function, so a single call covers customers,
 * counter, stock and ledger. Component classes go through registerType, while plain records and
 * the enum go through recordOf and enumOf. No static object does this at start-up here; the work
 * waits until registerShopTradingTypes is called.
 */
#include "shop_trading/shop_trading_types.h"

#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/buyer_pos_trigger_handler.h"
#include "shop_trading/canvas_pos.h"
#include "shop_trading/computer_handler.h"
#include "shop_trading/crosshair_action.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/invenntroy_hnadler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/ledger_recorder.h"
#include "shop_trading/ledger_view.h"
#include "shop_trading/notice_screens_handler.h"
#include "shop_trading/player_raycast_handler.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/seller_pos_trigger_handler.h"
#include "shop_trading/selling_item_handler.h"

void registerShopTradingTypes() {
    engine::registerType<CustomerSpawnHandler>();
    engine::registerType<BuyerPosTriggerHandler>();
    engine::registerType<SellerPosTriggerHandler>();
    engine::registerType<BuyerAIController>();
    engine::registerType<SellerAIController>();
    engine::registerType<BuyAndSellingHandler>();
    engine::registerType<BuyAndSellingHandler2>();
    engine::registerType<CanvasPos>();
    // The component's own records follow it. Those calls are made for their effect alone, so the
    // result is cast to void to show that it is dropped on purpose.
    engine::registerType<InventroyPurchaseHandler>();
    (void)engine::recordOf<InventroyPurchaseHandler::Categories>();
    (void)engine::recordOf<InventroyPurchaseHandler::SubCategories>();
    engine::registerType<SellingItemHandler>();
    engine::registerType<ComputerHandler>();
    engine::registerType<InvenntroyHnadler>();
    (void)engine::recordOf<InvenntroyHnadler::Categories>();
    (void)engine::recordOf<InvenntroyHnadler::SubCategories>();
    // NoticeDetails and Notice_Reason are declared outside the handler, so they are named without
    // its scope.
    engine::registerType<NoticeScreensHandler>();
    (void)engine::recordOf<NoticeDetails>();
    (void)engine::enumOf<Notice_Reason>();
    engine::registerType<PlayerRaycastHandler>();
    engine::registerType<CrosshairAction>();
    engine::registerType<LedgerRecorder>();
    engine::registerType<LedgerView>();
}

/*
 * Opens and closes the computer's two panels on request. Opening first has the catalogue handler
 * rebuild the view, so that its tiles are current when the panel appears, then posts a game event
 * and clicks; closing hides the panel and clicks. Leaving the purchase view also resets the
 * catalogue's ChargesPay flag and calls on the offer panel. Both other handlers are reached
 * through their static instances, which may be empty.
 */
#include "shop_trading/computer_handler.h"

#include "engine_interface/log.h"
#include "game_common/button_feedback.h"
#include "game_common/scene_objects.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/selling_item_handler.h"

namespace {

InventroyPurchaseHandler* catalogue(const engine::Object& computer) {
    auto* handler = InventroyPurchaseHandler::instance.get();
    // A missing catalogue is logged but does not stop the callers: the panel still opens or
    // closes.
    if (!handler)
        engine::log::error("SHOP", "no InventroyPurchaseHandler for the computer '{}'",
                           computer.path());
    return handler;
}

}  // namespace

void ComputerHandler::awake() {
    instance = this;
}

void ComputerHandler::OpenInventroy() {
    if (auto* handler = catalogue(object())) handler->SetOwnInventroy();
    setActive(InventroyPannel, true);
    postEvent(GameEvent::InventroyBtn);
    playClickSound();
}

void ComputerHandler::InventroyBack() {
    setActive(InventroyPannel, false);
    playClickSound();
}

void ComputerHandler::OpenInventroyPurchase() {
    // Both views keep their tiles in the same SubCategroy fields, so this rebuild also points
    // those at the purchase view again.
    if (auto* handler = catalogue(object())) handler->SetInventroy();
    setActive(InventroyPurchasePannel, true);
    postEvent(GameEvent::InventroyShopBtn);
    playClickSound();
}

void ComputerHandler::InventroyPurchaseBack() {
    if (auto* handler = catalogue(object())) handler->ChargesPay = false;
    setActive(InventroyPurchasePannel, false);
    if (auto* offer = SellingItemHandler::instance.get()) offer->ReSellingItme();
    playClickSound();
}

void ComputerHandler::reflect(engine::Reflect<ComputerHandler>& r) {
    r.field<&ComputerHandler::InventroyPannel>("InventroyPannel")
        .field<&ComputerHandler::InventroyPurchasePannel>("InventroyPurchasePannel")
        .op<&ComputerHandler::OpenInventroy>("OpenInventroy")
        .op<&ComputerHandler::InventroyBack>("InventroyBack")
        .op<&ComputerHandler::OpenInventroyPurchase>("OpenInventroyPurchase")
        .op<&ComputerHandler::InventroyPurchaseBack>("InventroyPurchaseBack");
}

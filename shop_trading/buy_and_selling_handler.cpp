#include "shop_trading/buy_and_selling_handler.h"

#include "shop_trading/buyer_ai_controller.h"

void BuyAndSellingHandler::awake() {
    instance = this;
}

void BuyAndSellingHandler::DealStart(std::string_view s) {
    if (s == "Buyer") buyerDealstart = true;
}

void BuyAndSellingHandler::deal(std::string_view s, std::string_view ss) {
    if (s != "Buyer") return;
    buyerdeal = true;
    if (ss == "Pass") dealstatus = true;
}

// Requests go to the first buyer the step reports in this volume, whichever one registered.
void BuyAndSellingHandler::onTriggerStay(engine::Collider& other) {
    if (!other.object().compareTag("Buyer")) return;
    auto* customer = other.object().getComponent<BuyerAIController>();
    if (!customer) return;
    if (buyerDealstart) {
        customer->stopAllRoutines();  // its patience freezes where it is
        buyerDealstart = false;
    }
    if (buyerdeal) {
        customer->DealDone = true;
        if (dealstatus && customer->ShoppingBag) customer->ShoppingBag->setActive(true);
        buyerdeal = false;
        dealstatus = false;
    }
}

void BuyAndSellingHandler::reflect(engine::Reflect<BuyAndSellingHandler>& r) {
    r.op<&BuyAndSellingHandler::DealStart>("DealStart");
}

#include "shop_trading/buy_and_selling_handler2.h"

#include "shop_trading/seller_ai_controller.h"

void BuyAndSellingHandler2::awake() {
    instance = this;
}

void BuyAndSellingHandler2::DealStart(std::string_view s) {
    if (s == "Seller") sellerDealStart = true;
}

void BuyAndSellingHandler2::deal(std::string_view s, std::string_view ss) {
    if (s != "Seller") return;
    sellerdeal = true;
    if (ss == "Pass") dealstatus = true;
}

// Requests go to the first seller the step reports in this volume, whichever one registered.
void BuyAndSellingHandler2::onTriggerStay(engine::Collider& other) {
    if (!other.object().compareTag("Seller")) return;
    auto* customer = other.object().getComponent<SellerAIController>();
    if (!customer) return;
    if (sellerDealStart) {
        customer->stopAllRoutines();  // its patience freezes where it is
        sellerDealStart = false;
    }
    if (sellerdeal) {
        customer->DealDone = true;
        // The goods were handed over.
        if (dealstatus && customer->ShoppingBag) customer->ShoppingBag->setActive(false);
        sellerdeal = false;
        dealstatus = false;
    }
}

void BuyAndSellingHandler2::reflect(engine::Reflect<BuyAndSellingHandler2>& r) {
    r.op<&BuyAndSellingHandler2::DealStart>("DealStart");
}

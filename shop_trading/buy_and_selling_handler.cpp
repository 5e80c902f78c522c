/*
 * Publishes itself on waking; Buyer is set at run time, not reflected.
 */
#include "shop_trading/buy_and_selling_handler.h"

void BuyAndSellingHandler::awake() {
    instance = this;
}

void BuyAndSellingHandler::reflect(engine::Reflect<BuyAndSellingHandler>&) {}

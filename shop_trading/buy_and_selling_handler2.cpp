/*
 * Publishes itself on waking and leaves Seller out of reflection.
 */
#include "shop_trading/buy_and_selling_handler2.h"

void BuyAndSellingHandler2::awake() {
    instance = this;
}

void BuyAndSellingHandler2::reflect(engine::Reflect<BuyAndSellingHandler2>&) {}

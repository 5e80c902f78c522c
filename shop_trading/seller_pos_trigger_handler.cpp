/*
 * Publishes itself on waking, so sellers share one set of flags.
 */
#include "shop_trading/seller_pos_trigger_handler.h"

void SellerPosTriggerHandler::awake() {
    instance = this;
}

/*
 * Publishes the buyers' places on waking, where BuyerAIController's places hook finds them.
 */
#include "shop_trading/buyer_pos_trigger_handler.h"

void BuyerPosTriggerHandler::awake() {
    instance = this;
}

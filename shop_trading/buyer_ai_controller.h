#pragma once
// A buyer: wants one catalogue item, queues at the buyers' places and reports to the buyers'
// deal handler.
#include "shop_trading/queue_customer.h"

class BuyerAIController : public QueueCustomer {
public:
    static constexpr const char* kTypeName = "BuyerAIController";
    static const CustomerSide kSide;

    BuyerAIController() : QueueCustomer(kSide) {}
    static void reflect(engine::Reflect<BuyerAIController>& r);
};

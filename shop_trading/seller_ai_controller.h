#pragma once
// A seller: offers one catalogue item, queues at the sellers' places and reports to the
// sellers' deal handler.
#include "shop_trading/queue_customer.h"

class SellerAIController : public QueueCustomer {
public:
    static constexpr const char* kTypeName = "SellerAIController";
    static const CustomerSide kSide;

    SellerAIController() : QueueCustomer(kSide) {}
    static void reflect(engine::Reflect<SellerAIController>& r);
};

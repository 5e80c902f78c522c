#pragma once
// The sellers' queue places: which are claimed and which are occupied.
#include "shop_trading/queue_places.h"

class SellerPosTriggerHandler : public QueuePlaces {
public:
    static constexpr const char* kTypeName = "SellerPosTriggerHandler";
    static inline engine::Ref<SellerPosTriggerHandler> instance;  ///< Set when it wakes.

    void awake();
};

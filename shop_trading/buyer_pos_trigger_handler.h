#pragma once
// The buyers' queue places: which are claimed and which are occupied.
#include "shop_trading/queue_places.h"

class BuyerPosTriggerHandler : public QueuePlaces {
public:
    static constexpr const char* kTypeName = "BuyerPosTriggerHandler";
    static inline engine::Ref<BuyerPosTriggerHandler> instance;  ///< Set when it wakes.

    void awake();
};

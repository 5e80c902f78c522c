#pragma once
// The buyers' deal handler: knows the buyer that last arrived at the first buyer place, for
// whom the counter's sell button opens an offer.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class BuyAndSellingHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuyAndSellingHandler";

    static inline engine::Ref<BuyAndSellingHandler> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> Buyer;  ///< The buyer that last arrived at the first place.

    void awake();
    static void reflect(engine::Reflect<BuyAndSellingHandler>& r);
};

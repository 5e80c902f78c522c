#pragma once
// The sellers' deal handler: knows the seller that last arrived at the first seller place, for
// whom the counter's buy button opens an offer.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class BuyAndSellingHandler2 : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuyAndSellingHandler2";

    static inline engine::Ref<BuyAndSellingHandler2> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> Seller;  ///< The seller that last arrived at the first place.

    void awake();
    static void reflect(engine::Reflect<BuyAndSellingHandler2>& r);
};

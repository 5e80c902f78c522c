#pragma once
// The sellers' deal handler, on the volume of the first seller place: carries the opening of a
// deal and its result ("Pass" or "Fail") to the seller standing there, at the next physics step.
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"

class BuyAndSellingHandler2 : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuyAndSellingHandler2";

    static inline engine::Ref<BuyAndSellingHandler2> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> Seller;  ///< The seller that last arrived at the first place.

    /// "Seller": stop the seller's patience at the next physics step. Other words are ignored.
    void DealStart(std::string_view s);
    /// s "Seller": post a result, a pass when ss is "Pass". Other words of s are ignored.
    void deal(std::string_view s, std::string_view ss);

    void awake();
    void onTriggerStay(engine::Collider& other);
    static void reflect(engine::Reflect<BuyAndSellingHandler2>& r);

private:
    bool sellerDealStart = false;  ///< A deal was opened: stop the seller's patience timer.
    bool sellerdeal = false;       ///< A result is pending.
    bool dealstatus = false;       ///< The pending result is a pass.
};

#pragma once
// The buyers' deal handler, on the volume of the first buyer place: carries the opening of a
// deal and its result ("Pass" or "Fail") to the buyer standing there, at the next physics step.
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"

class BuyAndSellingHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuyAndSellingHandler";

    static inline engine::Ref<BuyAndSellingHandler> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> Buyer;  ///< The buyer that last arrived at the first place.

    /// "Buyer": stop the buyer's patience at the next physics step. Other words are ignored.
    void DealStart(std::string_view s);
    /// s "Buyer": post a result, a pass when ss is "Pass". Other words of s are ignored.
    void deal(std::string_view s, std::string_view ss);

    void awake();
    void onTriggerStay(engine::Collider& other);
    static void reflect(engine::Reflect<BuyAndSellingHandler>& r);

private:
    bool buyerDealstart = false;  ///< A deal was opened: stop the buyer's patience timer.
    bool buyerdeal = false;       ///< A result is pending.
    bool dealstatus = false;      ///< The pending result is a pass.
};

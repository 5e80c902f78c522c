#pragma once
// Asks for a rating after won levels: a stored counter rises with each win and falls with each
// loss, and the dialog opens (and the counter starts again from 0) when it reaches 2.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class RateUsDialog : public engine::Component {
public:
    static constexpr const char* kTypeName = "RateUsDialog";
    static constexpr int kWinsToAsk = 2;

    static inline engine::Ref<RateUsDialog> Instance;
    engine::Ref<engine::Object> rateUsDialogTemplate;  ///< Copied beside itself when it opens.
    engine::Ref<engine::Object> rateUsDialog;          ///< The open copy.

    void addRateUsCount();       ///< A won level was shown.
    void subtractRateUsCount();  ///< A lost level was shown.

    void awake();
    static void reflect(engine::Reflect<RateUsDialog>& r);
};

}  // namespace AdsPackage

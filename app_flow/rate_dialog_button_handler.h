#pragma once
// The rate-us dialog's two buttons, on the dialog's root: rate (the app's store page) and not
// now (the dialog goes).
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class RateDialogButtonHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "RateDialogButtonHandler";
    static constexpr int kCountAfterRating = -2;  ///< Asks again only after four net wins.

    void rateUsButtonClicked();  ///< The dialog stays on screen.
    void notNowButtonClicked();

    static void reflect(engine::Reflect<RateDialogButtonHandler>& r);
};

}  // namespace AdsPackage

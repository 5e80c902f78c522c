#pragma once
// The display network's interstitial for the ad policy's delayed-interstitial path: one for the
// whole run, kept across scene loads, with always one interstitial requested: at start, and
// again each time the shown one is closed.
#include <string>

#include "engine_interface/ad_sdk.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class DisplayNetworkInterstitial : public engine::Component {
public:
    static constexpr const char* kTypeName = "DisplayNetworkInterstitial";

    static inline engine::Ref<DisplayNetworkInterstitial> Instance;  ///< The one of the run.
    std::string insterstitialId;                      ///< Copied from the ad settings at start.
    engine::ads::display::Interstitial interstitial;  ///< The one most recently requested.

    void requestAdInterstitial();
    /// The shown interstitial was closed: the next one loads at once.
    void Interstitial_OnAdClosed();
    void ShowInsterstitial();
    bool isInterstitialLoaded() const;

    void awake();
    void start();
    static void reflect(engine::Reflect<DisplayNetworkInterstitial>& r);
};

}  // namespace AdsPackage

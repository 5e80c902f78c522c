#pragma once
// The fallback network: interstitials the network caches at named locations, used when the
// display network has none loaded, and at a pause.
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class FallbackNetworkAds : public engine::Component {
public:
    static constexpr const char* kTypeName = "FallbackNetworkAds";

    static inline engine::Ref<FallbackNetworkAds> Instance;  ///< The one that woke last.

    bool hasFallbackInterstitial() const;  ///< At the network's default location.
    bool hasFallbackInterstitial(std::string_view location) const;
    void showFallbackInterstitial();  ///< At the default location; nothing when none is cached.
    void showFallbackInterstitial(std::string_view location);

    void awake();
    void start();
    static void reflect(engine::Reflect<FallbackNetworkAds>& r);
};

}  // namespace AdsPackage

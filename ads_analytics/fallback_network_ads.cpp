/*
 * Asks the fallback network to cache interstitials at its default and startup locations, and shows
 * them on demand. The overloads without a location pass the default one on to those that take a
 * location.
 */
#include "ads_analytics/fallback_network_ads.h"

#include "engine_interface/ad_sdk.h"

namespace AdsPackage {

namespace fallback = engine::ads::fallback;

void FallbackNetworkAds::awake() {
    Instance = this;
}

// Caching is asked for only here; the network caches a location again after showing it.
void FallbackNetworkAds::start() {
    fallback::cacheInterstitial(fallback::kDefaultLocation);
    fallback::cacheInterstitial(fallback::kStartupLocation);
}

bool FallbackNetworkAds::hasFallbackInterstitial() const {
    return hasFallbackInterstitial(fallback::kDefaultLocation);
}

bool FallbackNetworkAds::hasFallbackInterstitial(std::string_view location) const {
    return fallback::hasInterstitial(location);
}

void FallbackNetworkAds::showFallbackInterstitial() {
    showFallbackInterstitial(fallback::kDefaultLocation);
}

void FallbackNetworkAds::showFallbackInterstitial(std::string_view location) {
    // A location with nothing cached is passed over silently; a caller that needs to know asks
    // hasFallbackInterstitial first.
    if (fallback::hasInterstitial(location)) fallback::showInterstitial(location);
}

void FallbackNetworkAds::reflect(engine::Reflect<FallbackNetworkAds>& r) {
    // The cast picks the overload without arguments, as the bare name would be ambiguous.
    r.op<static_cast<void (FallbackNetworkAds::*)()>(
        &FallbackNetworkAds::showFallbackInterstitial)>("showFallbackInterstitial");
}

}  // namespace AdsPackage

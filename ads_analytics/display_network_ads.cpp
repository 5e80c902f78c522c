/*
 * Starts the display network for a scene, puts a banner up shortly afterwards if the scene wants
 * one, and hides it when the component is disabled. start copies both ids from the settings before
 * it starts the routine that ends in ShowBanner, because the banner is made from bannerId. The
 * interstitial runs apart from this: requestAdInterstitial makes and loads one, and
 * ShowInsterstitial shows it once it is loaded.
 */
#include "ads_analytics/display_network_ads.h"

#include "ads_analytics/ads_settings.h"
#include "engine_interface/log.h"

namespace AdsPackage {

namespace display = engine::ads::display;

void DisplayNetworkAds::awake() {
    Instance = this;
}

void DisplayNetworkAds::start() {
    // Every scene's component starts the network again; the network takes that in its stride.
    display::initialize([] {});
    bannerId = AdsSettings::getDisplayNetworkBannerId();
    insterstitialId = AdsSettings::getDisplayNetworkInsterstitialId();
    if (showBannerInCurrentScene) startRoutine(initDisplayNetwork(kBannerDelay));
}

engine::Routine DisplayNetworkAds::initDisplayNetwork(float delay) {
    co_await engine::wait::realtime(delay);
    // The flag is read again after the wait, so clearing it during the 0.3 seconds keeps the
    // banner from being made.
    if (showBannerInCurrentScene) ShowBanner();
}

void DisplayNetworkAds::onDisable() {
    RemoveBanner();
}

void DisplayNetworkAds::ShowBanner() {
    const display::AdRequest request;
    bannerView = display::createBanner(bannerId, getBannerSize(), getBannerPosition());
    display::loadBanner(bannerView, request);
    engine::log::write(engine::log::Level::Info, "Showing Banner Ad");
}

void DisplayNetworkAds::RemoveBanner() {
    // The handle is empty until the first ShowBanner, for instance when the scene wants no banner
    // or the component is disabled during the delay.
    if (bannerView) display::hideBanner(bannerView);
}

display::AdSize DisplayNetworkAds::getBannerSize() const {
    switch (bannerSize) {
        case BannerSize::Banner:
            return display::kBanner;
        case BannerSize::IAPBanner:
            return display::kIABBanner;
        case BannerSize::SmartBanner:
            return display::kSmartBanner;
    }
    // Reached only by a number outside the enum, such as 3. The switch has no default case, so a
    // compiler can warn when a new member is not handled.
    return display::kBanner;
}

display::AdPosition DisplayNetworkAds::getBannerPosition() const {
    switch (bannerPosition) {
        case BannerPosition::TopCenter:
            return display::AdPosition::Top;
        case BannerPosition::TopLeft:
            return display::AdPosition::TopLeft;
        case BannerPosition::TopRight:
            return display::AdPosition::TopRight;
        case BannerPosition::BottomCenter:
            return display::AdPosition::Bottom;
        case BannerPosition::BottomLeft:
            return display::AdPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return display::AdPosition::BottomRight;
    }
    return display::AdPosition::Top;
}

void DisplayNetworkAds::requestAdInterstitial() {
    // The new handle replaces the old one before the load starts, so from here on
    // isInterstitialLoaded answers for the new request.
    interstitial = display::createInterstitial(insterstitialId);
    display::loadInterstitial(interstitial, display::AdRequest{});
}

void DisplayNetworkAds::ShowInsterstitial() {
    // With nothing loaded this call shows no ad; it starts a load whose result a later call can
    // show.
    if (isInterstitialLoaded())
        display::showInterstitial(interstitial);
    else
        requestAdInterstitial();
    engine::log::write(engine::log::Level::Info, "Showing INterstitial");
}

bool DisplayNetworkAds::isInterstitialLoaded() const {
    return interstitial && display::isLoaded(interstitial);
}

void DisplayNetworkAds::reflect(engine::Reflect<DisplayNetworkAds>& r) {
    using D = DisplayNetworkAds;
    r.field<&D::showBannerInCurrentScene>("showBannerInCurrentScene")
        .field<&D::bannerSize>("bannerSize")
        .field<&D::bannerPosition>("bannerPosition")
        .op<&D::ShowBanner>("ShowBanner")
        .op<&D::RemoveBanner>("RemoveBanner")
        .op<&D::requestAdInterstitial>("requestAdInterstitial")
        .op<&D::ShowInsterstitial>("ShowInsterstitial");
}

}  // namespace AdsPackage

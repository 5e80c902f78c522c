/*
 * Keeps an interstitial on request through the whole run. awake lets the first component stay,
 * start carries its object across scene loads and makes the first request, and the closed callback
 * makes the next one, so showing and loading form a loop.
 */
#include "ads_analytics/display_network_interstitial.h"

#include "ads_analytics/ads_settings.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/scenes.h"

namespace AdsPackage {

namespace display = engine::ads::display;

void DisplayNetworkInterstitial::awake() {
    // A later scene's copy goes, and the run's interstitial stays loaded.
    if (auto* registered = Instance.get(); registered && registered != this) {
        // Returning here leaves Instance on the first component; going on would point it at the
        // object being destroyed.
        engine::destroy(object());
        return;
    }
    Instance = this;
}

void DisplayNetworkInterstitial::start() {
    engine::keepAcrossLoads(object());
    display::initialize([] {});
    // The id has to be in place before the request, which creates the interstitial from it.
    insterstitialId = AdsSettings::getDisplayNetworkInsterstitialId();
    requestAdInterstitial();
}

void DisplayNetworkInterstitial::requestAdInterstitial() {
    interstitial = display::createInterstitial(insterstitialId);
    // Each request creates a new interstitial, so the callback is attached every time, before
    // loading starts. Without it the loop would end at the first close.
    display::onClosed(interstitial, *this, [this] { Interstitial_OnAdClosed(); });
    display::loadInterstitial(interstitial, display::AdRequest{});
}

void DisplayNetworkInterstitial::Interstitial_OnAdClosed() {
    requestAdInterstitial();
}

void DisplayNetworkInterstitial::ShowInsterstitial() {
    if (isInterstitialLoaded())
        display::showInterstitial(interstitial);
    else
        requestAdInterstitial();
    engine::log::write(engine::log::Level::Info, "Showing INterstitial");
}

bool DisplayNetworkInterstitial::isInterstitialLoaded() const {
    return interstitial && display::isLoaded(interstitial);
}

void DisplayNetworkInterstitial::reflect(engine::Reflect<DisplayNetworkInterstitial>& r) {
    using D = DisplayNetworkInterstitial;
    r.op<&D::requestAdInterstitial>("requestAdInterstitial")
        .op<&D::Interstitial_OnAdClosed>("Interstitial_OnAdClosed")
        .op<&D::ShowInsterstitial>("ShowInsterstitial");
}

}  // namespace AdsPackage

/*
 * Keeps the banners and interstitials of the display network and moves each through its states. A
 * load call sets the time of its answer, and advance, run once a frame, settles it as loaded or
 * failed. A loaded banner is then on screen unless hidden, while an interstitial waits for
 * showInterstitial, which hands it to AdNetworks; closed comes back from there when the user is
 * done. Handles are positions in the vectors counted from 1, which holds because entries are never
 * removed. The free functions at the end forward to the current world's network.
 */
#include "engine/sdk/display_network.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/sdk/ad_networks.h"
#include "engine_interface/component.h"
#include "engine_interface/log.h"

namespace engine::ads {

namespace {

void logDisplay(const char* kind, const char* format, std::string_view unitId,
                std::string_view outcome = {}) {
    appendToAdLog({Network::Display, kind, format, "unit", unitId, outcome});
}

bool validPosition(display::AdPosition p) {
    // The game can cast any integer to the enum, so the range is checked before the layout uses
    // it.
    return int(p) >= int(display::AdPosition::Top) &&
           int(p) <= int(display::AdPosition::BottomRight);
}

}  // namespace

void DisplayNetwork::initialize(std::function<void()> onInitialized) {
    appendToAdLog({Network::Display, "initialize"});
    // Put off to the next frame, so the callback does not run inside the caller's own initialize.
    if (onInitialized) ads_.nextFrame(std::move(onInitialized));
}

// [SECTION] banners

display::BannerView DisplayNetwork::createBanner(std::string_view unitId, display::AdSize size,
                                                 display::AdPosition position) {
    // Full width is tested apart because its width is a marker, not a measure. 320 by 50 passes
    // and 320 by 0 is refused, but full width accepts a height of 0.
    const bool fullWidth = size.width == display::AdSize::kFullWidth && size.height >= 0;
    if (!fullWidth && (size.width <= 0 || size.height <= 0)) {
        log::error("ADS", "no banner of {} by {} dp: a banner needs a size", size.width,
                   size.height);
        return {};
    }
    if (!validPosition(position)) {
        log::error("ADS", "no banner at position {}: there are six", int(position));
        return {};
    }
    Banner& b = banners_.emplace_back();
    // Taken after the entry is added, so the first banner gets 1 and 0 stays free to mean no
    // banner.
    b.id = uint32_t(banners_.size());
    b.unitId = unitId;
    b.size = size;
    b.position = position;
    b.caption = "Test Ad  " + b.unitId;
    return {b.id};
}

DisplayNetwork::Banner* DisplayNetwork::banner(display::BannerView view, const char* operation) {
    if (view.id == 0 || view.id > banners_.size()) {
        log::error("ADS", "{}: no banner view {}", operation, view.id);
        return nullptr;
    }
    // Id 1 is index 0. The pointer holds until the next createBanner, which may move the vector.
    return &banners_[view.id - 1];
}

void DisplayNetwork::loadBanner(display::BannerView view) {
    Banner* b = banner(view, "loadBanner");
    if (!b || b->state == Banner::State::Loading) return;
    // A banner already on screen leaves it here, since shown needs Loaded, and returns when the
    // new load succeeds.
    b->state = Banner::State::Loading;
    // A banner hidden earlier comes back with this load.
    b->hidden = false;
    b->answerAt = ads_.answerTime(Network::Display);
    logDisplay("request", "banner", b->unitId);
}

void DisplayNetwork::hideBanner(display::BannerView view) {
    Banner* b = banner(view, "hideBanner");
    if (!b || b->hidden) return;
    // A banner can be hidden while it loads: nothing is logged then, and the answer later arrives
    // without putting it on screen.
    if (b->shown()) logDisplay("hide", "banner", b->unitId);
    b->hidden = true;
}

// [SECTION] interstitials

display::Interstitial DisplayNetwork::createInterstitial(std::string_view unitId) {
    InterstitialAd& ad = interstitials_.emplace_back();
    ad.id = uint32_t(interstitials_.size());
    ad.unitId = unitId;
    return {ad.id};
}

const DisplayNetwork::InterstitialAd* DisplayNetwork::find(display::Interstitial handle) const {
    if (handle.id == 0 || handle.id > interstitials_.size()) return nullptr;
    return &interstitials_[handle.id - 1];
}

DisplayNetwork::InterstitialAd* DisplayNetwork::interstitial(display::Interstitial handle,
                                                             const char* operation) {
    // The cast drops a const that find added; the entries themselves are not const.
    auto* ad = const_cast<InterstitialAd*>(find(handle));
    if (!ad) log::error("ADS", "{}: no interstitial {}", operation, handle.id);
    return ad;
}

void DisplayNetwork::onClosed(display::Interstitial handle, const Component& owner,
                              std::function<void()> onClosed) {
    InterstitialAd* ad = interstitial(handle, "onClosed");
    if (!ad || !onClosed) return;
    // Handlers stay registered from one show to the next, so those whose owner is gone are dropped
    // here to keep the list from growing. Registering twice for a living owner means two calls.
    std::erase_if(ad->handlers, [](const Handler& h) { return !h.owner; });
    ad->handlers.push_back({Ref<const Component>(&owner), std::move(onClosed)});
}

void DisplayNetwork::loadInterstitial(display::Interstitial handle) {
    InterstitialAd* ad = interstitial(handle, "loadInterstitial");
    using State = InterstitialAd::State;
    // Goes on from Created, Failed and Spent. A loaded ad is kept until shown, and one on screen
    // must first be closed.
    if (!ad || ad->state == State::Loading || ad->state == State::Loaded ||
        ad->state == State::Showing)
        return;
    ad->state = State::Loading;
    ad->answerAt = ads_.answerTime(Network::Display);
    logDisplay("request", "interstitial", ad->unitId);
}

bool DisplayNetwork::isLoaded(display::Interstitial handle) const {
    const InterstitialAd* ad = find(handle);
    if (!ad) log::error("ADS", "isLoaded: no interstitial {}", handle.id);
    // Means ready to show now: a loaded interstitial reports false while any full-screen ad is up,
    // and true again after it closes.
    return ad && ad->state == InterstitialAd::State::Loaded && !ads_.fullScreenUp();
}

void DisplayNetwork::showInterstitial(display::Interstitial handle) {
    InterstitialAd* ad = interstitial(handle, "showInterstitial");
    // Testing ad first avoids a second error line from isLoaded for the same bad handle.
    if (!ad || !isLoaded(handle)) return;
    // closed finds the ad by this state. At most one has it, as isLoaded refuses while the slot is
    // taken.
    ad->state = InterstitialAd::State::Showing;
    logDisplay("show", "interstitial", ad->unitId);
    ads_.showFullScreen({.network = Network::Display,
                         .unit = ad->unitId,
                         .unitLine = "unit " + ad->unitId,
                         .shownAt = ads_.now()});
}

void DisplayNetwork::closed() {
    for (InterstitialAd& ad : interstitials_) {
        if (ad.state != InterstitialAd::State::Showing) continue;
        // Set before the handlers run, so that one of them can load this same interstitial again.
        ad.state = InterstitialAd::State::Spent;
        logDisplay("close", "interstitial", ad.unitId);
        // A handler may create and load interstitials, which moves this one: call copies.
        std::erase_if(ad.handlers, [](const Handler& h) { return !h.owner; });
        std::vector<Handler> handlers = ad.handlers;
        // The owner is tested again for each call, because an earlier handler may have destroyed a
        // later one's owner.
        for (const Handler& h : handlers)
            if (h.owner) h.call();
        // Must leave here: a handler may have grown the vector, and the loop's iterators would
        // then be invalid.
        return;
    }
}

// [SECTION] answers

void DisplayNetwork::advance() {
    for (Banner& b : banners_) {
        if (b.state != Banner::State::Loading || !ads_.due(b.answerAt)) continue;
        const bool ok = ads_.fills(Network::Display);
        b.state = ok ? Banner::State::Loaded : Banner::State::Failed;
        logDisplay("load", "banner", b.unitId, ok ? "ok" : "failed");
        // Not logged for a banner hidden while it was loading.
        if (b.shown()) logDisplay("show", "banner", b.unitId);
    }
    for (InterstitialAd& ad : interstitials_) {
        if (ad.state != InterstitialAd::State::Loading || !ads_.due(ad.answerAt)) continue;
        const bool ok = ads_.fills(Network::Display);
        ad.state = ok ? InterstitialAd::State::Loaded : InterstitialAd::State::Failed;
        logDisplay("load", "interstitial", ad.unitId, ok ? "ok" : "failed");
    }
}

// [SECTION] the network's face (engine_interface/ad_sdk.h)

namespace display {

namespace {
DisplayNetwork& network() {
    // The module is added on first use, so the game can call any of these functions without
    // setting up the ads.
    return World::current().moduleOrAdd<AdNetworks>().display;
}
}  // namespace

void initialize(std::function<void()> onInitialized) {
    network().initialize(std::move(onInitialized));
}
BannerView createBanner(std::string_view unitId, AdSize size, AdPosition position) {
    return network().createBanner(unitId, size, position);
}
// The request's contents are not used; the answer depends on the settings alone.
void loadBanner(BannerView banner, const AdRequest&) {
    network().loadBanner(banner);
}
void hideBanner(BannerView banner) {
    network().hideBanner(banner);
}
Interstitial createInterstitial(std::string_view unitId) {
    return network().createInterstitial(unitId);
}
void onClosed(Interstitial interstitial, const Component& owner, std::function<void()> onClosed) {
    network().onClosed(interstitial, owner, std::move(onClosed));
}
void loadInterstitial(Interstitial interstitial, const AdRequest&) {
    network().loadInterstitial(interstitial);
}
bool isLoaded(Interstitial interstitial) {
    return network().isLoaded(interstitial);
}
void showInterstitial(Interstitial interstitial) {
    network().showInterstitial(interstitial);
}

}  // namespace display
}  // namespace engine::ads

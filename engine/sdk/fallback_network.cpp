/*
 * Keeps one interstitial for each named location and refills it after every show. A location is
 * created by its first cacheInterstitial, loads until advance settles it as cached or failed, and
 * goes to AdNetworks when shown. closed then requests the next one, so in normal play the game
 * caches a location once. Unknown names are no error: they have no interstitial.
 */
#include "engine/sdk/fallback_network.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/sdk/ad_networks.h"

namespace engine::ads {

namespace {

void logFallback(const char* kind, std::string_view location, std::string_view outcome = {}) {
    appendToAdLog({Network::Fallback, kind, "interstitial", "location", location, outcome});
}

}  // namespace

const FallbackNetwork::Location* FallbackNetwork::find(std::string_view name) const {
    for (const Location& l : locations_)
        if (l.name == name) return &l;
    return nullptr;
}

FallbackNetwork::Location* FallbackNetwork::find(std::string_view name) {
    // Shares the const search; the cast is sound because this overload is called on a non-const
    // network. The pointer holds until a new location is added.
    return const_cast<Location*>(std::as_const(*this).find(name));
}

void FallbackNetwork::request(Location& l) {
    // Shared by the first load, a retry and the refill after a close. It sets the state whatever
    // it was, so callers decide whether a load is allowed.
    l.state = Location::State::Loading;
    l.answerAt = ads_.answerTime(Network::Fallback);
    logFallback("request", l.name);
}

void FallbackNetwork::cacheInterstitial(std::string_view location) {
    Location* l = find(location);
    if (!l) {
        l = &locations_.emplace_back();
        // A new location already starts as Loading, so it needs its own branch: the state test
        // below would take it for a load under way and make no request.
        l->name = location;
    } else if (l->state != Location::State::Failed) {
        return;  // cached, on its way or on screen
    }
    request(*l);
}

bool FallbackNetwork::hasInterstitial(std::string_view location) const {
    const Location* l = find(location);
    // A cached location also reports false while any network's full-screen ad is up.
    return l && l->state == Location::State::Cached && !ads_.fullScreenUp();
}

void FallbackNetwork::showInterstitial(std::string_view location) {
    // Covers an unknown name too, so the find below cannot return null.
    if (!hasInterstitial(location)) return;
    Location& l = *find(location);
    l.state = Location::State::Showing;
    logFallback("show", l.name);
    ads_.showFullScreen({.network = Network::Fallback,
                         .unit = l.name,
                         .unitLine = "location " + l.name,
                         .shownAt = ads_.now()});
}

void FallbackNetwork::closed() {
    for (Location& l : locations_)
        if (l.state == Location::State::Showing) {
            logFallback("close", l.name);
            // Moves the location from Showing straight to Loading. If this load fails there is no
            // further retry until the game calls cacheInterstitial again.
            request(l);  // as such networks do by default: the next one for that location
            return;
        }
}

void FallbackNetwork::advance() {
    for (Location& l : locations_) {
        if (l.state != Location::State::Loading || !ads_.due(l.answerAt)) continue;
        // Drawn when the answer is due, not when it was requested.
        const bool ok = ads_.fills(Network::Fallback);
        l.state = ok ? Location::State::Cached : Location::State::Failed;
        logFallback("load", l.name, ok ? "ok" : "failed");
    }
}

// [SECTION] the network's face (engine_interface/ad_sdk.h)

namespace fallback {

namespace {
FallbackNetwork& network() {
    return World::current().moduleOrAdd<AdNetworks>().fallback;
}
}  // namespace

void cacheInterstitial(std::string_view location) {
    network().cacheInterstitial(location);
}
bool hasInterstitial(std::string_view location) {
    return network().hasInterstitial(location);
}
void showInterstitial(std::string_view location) {
    network().showInterstitial(location);
}

}  // namespace fallback
}  // namespace engine::ads

/*
 * Turns each moment of play into at most one ad request. The level-end and back-to-home moments
 * share one helper, which tries a video and otherwise hands over to a delayed routine; the loading
 * moment goes straight to that routine. The display and fallback networks are reached through
 * their static Instance at the time of use, so one that is absent is passed over.
 */
#include "ads_analytics/ads_handler.h"

#include "ads_analytics/display_network_interstitial.h"
#include "ads_analytics/fallback_network_ads.h"
#include "ads_analytics/video_network_ads.h"
#include "engine_interface/log.h"

namespace AdsPackage {

void AdsHandler::awake() {
    // The first handler to wake keeps Instance; a later one logs the error and returns without
    // replacing it.
    if (auto* registered = Instance.get(); registered && registered != this) {
        engine::log::write(engine::log::Level::Error, "Already Instance defined");
        return;
    }
    Instance = this;
}

void AdsHandler::showStartupAd() {}

void AdsHandler::showLoadingAd() {
    scheduleDelayedInterstitial();
}

void AdsHandler::showGameCompleteAd() {
    showVideoOrDelayedInterstitial();
}

void AdsHandler::showGameFailAd() {
    showVideoOrDelayedInterstitial();
}

void AdsHandler::showBackToHomeAd() {
    showVideoOrDelayedInterstitial();
}

void AdsHandler::showGamePauseAd() {
    // A pause shows its ad at once: no wait, and loadFallbackAd is not consulted. The video is
    // tried only when the fallback network has nothing, and with neither ready the pause passes
    // without an ad.
    if (auto* fallback = FallbackNetworkAds::Instance.get();
        fallback && fallback->hasFallbackInterstitial()) {
        fallback->showFallbackInterstitial();
        return;
    }
    if (VideoNetworkAds::isAdAvailable()) VideoNetworkAds::showVideoAd(true);
}

void AdsHandler::showRewardedVideoAd() {
    VideoNetworkAds::showNetworkRewardedVideoAd();
}

void AdsHandler::showVideoOrDelayedInterstitial() {
    // Readiness is judged once, now. A video that becomes ready during the 1.5 s wait is not used,
    // because the delayed routine does not ask the video network.
    if (VideoNetworkAds::isAdAvailable()) {
        VideoNetworkAds::showVideoAd(false);
        return;
    }
    scheduleDelayedInterstitial();
}

void AdsHandler::scheduleDelayedInterstitial() {
    // The routine reads this flag after its wait, not when it starts, so clearing it in the
    // meantime would switch off the fallback for every pending interstitial.
    loadFallbackAd = true;
    startRoutine(loadingAdDelayed(kInterstitialDelay));
}

// Each pending interstitial decides for itself when its wait ends, so several can be pending.
engine::Routine AdsHandler::loadingAdDelayed(float delay) {
    // Both networks are looked up after the wait, so an interstitial that loads during it still
    // counts: for a moment at 10.0 s the choice falls at 11.5 s.
    co_await engine::wait::realtime(delay);
    if (auto* display = DisplayNetworkInterstitial::Instance.get();
        display && display->isInterstitialLoaded()) {
        display->ShowInsterstitial();
        co_return;
    }
    if (auto* fallback = FallbackNetworkAds::Instance.get();
        loadFallbackAd && fallback && fallback->hasFallbackInterstitial())
        fallback->showFallbackInterstitial();
}

void AdsHandler::reflect(engine::Reflect<AdsHandler>& r) {
    using H = AdsHandler;
    r.field<&H::loadFallbackAd>("loadFallbackAd")
        .op<&H::showStartupAd>("showStartupAd")
        .op<&H::showLoadingAd>("showLoadingAd")
        .op<&H::showGameCompleteAd>("showGameCompleteAd")
        .op<&H::showGameFailAd>("showGameFailAd")
        .op<&H::showBackToHomeAd>("showBackToHomeAd")
        .op<&H::showGamePauseAd>("showGamePauseAd")
        .op<&H::showRewardedVideoAd>("showRewardedVideoAd");
}

}  // namespace AdsPackage

#pragma once
// The ad policy: the one place that decides which ad to show at which moment of play. The game
// announces a moment (ad_moments.h); the policy asks the networks in a fixed order, the video
// network first at a level's end, the fallback network first at a pause, and otherwise the
// display network's interstitial 1.5 s of real time later.
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "game_common/ad_moments.h"

namespace AdsPackage {

class AdsHandler : public AdMoments {
public:
    static constexpr const char* kTypeName = "AdsHandler";
    static constexpr float kInterstitialDelay = 1.5f;  ///< Real seconds after the moment.

    /// Whether the delayed interstitial may fall back to the fallback network; set by every
    /// moment that schedules it and never cleared.
    bool loadFallbackAd = false;

    void showStartupAd();  ///< The startup moment shows no ad.
    void showLoadingAd() override;
    void showGameCompleteAd() override;
    void showGameFailAd() override;
    void showBackToHomeAd() override;
    void showGamePauseAd() override;
    void showRewardedVideoAd() override;

    void awake();
    static void reflect(engine::Reflect<AdsHandler>& r);

private:
    /// A forced video when one is ready, else the delayed interstitial.
    void showVideoOrDelayedInterstitial();
    void scheduleDelayedInterstitial();
    engine::Routine loadingAdDelayed(float delay);
};

}  // namespace AdsPackage

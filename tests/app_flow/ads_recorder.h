#pragma once
// Stands in for the ad policy in the app-flow tests: counts the moments announced to it.
#include "game_common/ad_moments.h"

class AdsRecorder : public AdMoments {
public:
    static constexpr const char* kTypeName = "AppFlowTestAdsRecorder";
    int backToHome = 0, loading = 0, pause = 0;
    void showBackToHomeAd() override { ++backToHome; }
    void showLoadingAd() override { ++loading; }
    void showGamePauseAd() override { ++pause; }
};

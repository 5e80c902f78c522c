#pragma once
// Stands in for the ad policy in tests of the code that announces ad moments: counts the moments
// announced to it.
#include "game_common/ad_moments.h"

class AdsRecorder : public AdMoments {
public:
    static constexpr const char* kTypeName = "AppFlowTestAdsRecorder";
    int loading = 0, complete = 0, fail = 0, backToHome = 0, pause = 0, rewarded = 0;
    void showLoadingAd() override { ++loading; }
    void showGameCompleteAd() override { ++complete; }
    void showGameFailAd() override { ++fail; }
    void showBackToHomeAd() override { ++backToHome; }
    void showGamePauseAd() override { ++pause; }
    void showRewardedVideoAd() override { ++rewarded; }
};

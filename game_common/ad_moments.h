#pragma once
// The ad policy's moments that code below it announces. The policy itself sits in the ads
// subsystem, above the game manager, the menus and the dialogs that announce them, so they reach
// it through this face, which the policy takes on when it wakes; until one has woken, a moment
// passes without an ad.
#include <optional>

#include "engine_interface/component.h"
#include "engine_interface/event.h"

class AdMoments : public engine::Component {
public:
    static inline engine::Ref<AdMoments> Instance;  ///< Set when the policy wakes.
    /// Raised once each time a rewarded video is watched to the end. Made on first use by
    /// whoever promises the reward, which also attaches the one listener that pays it.
    static inline std::optional<engine::Event> rewardedVideoCompletionEvent;

    virtual void showLoadingAd() = 0;
    virtual void showGameCompleteAd() = 0;
    virtual void showGameFailAd() = 0;
    virtual void showBackToHomeAd() = 0;
    virtual void showGamePauseAd() = 0;
    virtual void showRewardedVideoAd() = 0;
};

/// The loading scene prepares the gameplay scene.
inline void announceLoading() {
    if (auto* ads = AdMoments::Instance.get()) ads->showLoadingAd();
}
/// The player completed a level.
inline void announceGameComplete() {
    if (auto* ads = AdMoments::Instance.get()) ads->showGameCompleteAd();
}
/// The player failed a level.
inline void announceGameFail() {
    if (auto* ads = AdMoments::Instance.get()) ads->showGameFailAd();
}
/// The player goes back to the main menu.
inline void announceBackToHome() {
    if (auto* ads = AdMoments::Instance.get()) ads->showBackToHomeAd();
}
/// The player paused play.
inline void announceGamePause() {
    if (auto* ads = AdMoments::Instance.get()) ads->showGamePauseAd();
}
/// The player asked for a rewarded video.
inline void announceRewardedVideo() {
    if (auto* ads = AdMoments::Instance.get()) ads->showRewardedVideoAd();
}

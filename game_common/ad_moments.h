#pragma once
// The ad policy's moments that code below it announces. The policy itself sits in the ads
// subsystem, above the menus and dialogs that announce them, so they reach it through this
// face, which the policy takes on when it wakes; until one has woken, a moment passes without
// an ad.
#include "engine_interface/component.h"

class AdMoments : public engine::Component {
public:
    static inline engine::Ref<AdMoments> Instance;  ///< Set when the policy wakes.
    virtual void showBackToHomeAd() = 0;
    virtual void showLoadingAd() = 0;
    virtual void showGamePauseAd() = 0;
};

/// The player goes back to the main menu.
inline void announceBackToHome() {
    if (auto* ads = AdMoments::Instance.get()) ads->showBackToHomeAd();
}
/// The loading scene prepares the gameplay scene.
inline void announceLoading() {
    if (auto* ads = AdMoments::Instance.get()) ads->showLoadingAd();
}
/// The player paused play.
inline void announceGamePause() {
    if (auto* ads = AdMoments::Instance.get()) ads->showGamePauseAd();
}

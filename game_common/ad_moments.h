#pragma once
// The ad policy's moments that code below it announces. The policy itself sits in the ads
// subsystem, above the menus that announce them, so they reach it through this face, which the
// policy takes on when it wakes; until one has woken, a moment passes without an ad.
#include "engine_interface/component.h"

class AdMoments : public engine::Component {
public:
    static inline engine::Ref<AdMoments> Instance;  ///< Set when the policy wakes.
    virtual void showBackToHomeAd() = 0;
};

/// The player goes back to the main menu.
inline void announceBackToHome() {
    if (auto* ads = AdMoments::Instance.get()) ads->showBackToHomeAd();
}

#pragma once
// Pays coins for a rewarded video: the button that offers them names the amount. Only the
// latest offer is paid, and only for a video watched to the end.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class RewardedVideoHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "RewardedVideoHandler";

    static inline engine::Ref<RewardedVideoHandler> Instance;  ///< Set when it wakes.

    void AddCoinsOnVideoReward(int coinsCount);

    void awake();
    static void reflect(engine::Reflect<RewardedVideoHandler>& r);
};

}  // namespace AdsPackage

#include "app_flow/rewarded_video_handler.h"

#include "game_common/ad_moments.h"
#include "game_common/wallet.h"
#include "level_play/game_manager.h"

namespace AdsPackage {

void RewardedVideoHandler::awake() {
    Instance = this;
}

void RewardedVideoHandler::AddCoinsOnVideoReward(int coinsCount) {
    auto& completed = AdMoments::rewardedVideoCompletionEvent;
    if (!completed) completed.emplace();
    completed->removeAllListeners();
    // The gameplay scene's game manager pays and shows it; the menus have none, and there the
    // wallet pays and the scene's coin texts count up from its change.
    completed->addListener([coinsCount] {
        if (auto* manager = GameManager::Instance.get())
            manager->IncreaseCoin(coinsCount);
        else
            Wallet::earn(coinsCount);
    });
    announceRewardedVideo();
}

void RewardedVideoHandler::reflect(engine::Reflect<RewardedVideoHandler>& r) {
    r.op<&RewardedVideoHandler::AddCoinsOnVideoReward>("AddCoinsOnVideoReward");
}

}  // namespace AdsPackage

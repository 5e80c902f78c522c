#pragma once
// The wallet of the menu scenes: adds and takes coins through the Wallet, tells whether the
// player can pay, and keeps the scene's coin texts up to date, counting up on the texts that
// ask for it and floating the amount taken off. It follows every change of the balance, also
// those made elsewhere, so its texts never show a stale balance.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"
#include "game_common/animate_text.h"

namespace AdsPackage {

class CoinManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinManager";
    static constexpr int kCountingFrames = 200;  ///< A large gift counts up in about this many.

    static inline engine::Ref<CoinManager> Instance;
    std::vector<engine::Ref<engine::Text>> coinsTextArray;  ///< Show the balance at once.
    std::vector<engine::Ref<engine::Text>> coinsTextWithCountingAnim;  ///< Count up to it.
    engine::Ref<AnimateText> animatedText;  ///< Floats "-" and the amount taken off.
    /// Raised on every change of the balance with the balance before it.
    engine::IntEvent OnCoinsUpgrade;

    void AddCoins(int coins);
    /// Takes `coins` when the balance holds them; otherwise changes and shows nothing.
    void RemoveCoins(int coins);
    /// The balance holds `coins`; when it does not and `playSound`, the refusal sound plays.
    bool hasCoins(int coins, bool playSound);
    int getTotalCoins();

    void awake();
    void start();
    static void reflect(engine::Reflect<CoinManager>& r);

private:
    void showChange(int before, int after);
};

}  // namespace AdsPackage

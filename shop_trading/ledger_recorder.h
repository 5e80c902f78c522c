#pragma once
// In the gameplay scene: keeps the clock of play in the shop (game time, so a paused game all
// but stops it; stored under OwnKeys::PLAY_SECONDS and continued on the next visit) and notes the
// coins in the shop's books (Ledger) when a change of them was not a deal's (a deal's row holds
// its coins), at the end of the frame that made it; and on arrival when they changed since (in
// the menus: rewards, the garage).
#include <cstdint>
#include <optional>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "shop_trading/ledger.h"

class LedgerRecorder : public engine::Component {
public:
    static constexpr const char* kTypeName = "LedgerRecorder";
    /// Seconds of play between two stores of the clock, besides those with every change of coins.
    static constexpr double kStoreEvery = 10;

    static inline engine::Ref<LedgerRecorder> Instance;  ///< Set when it wakes.

    /// Milliseconds of play so far.
    int64_t playMillis() const { return int64_t(playSeconds_ * 1000); }
    /// The clock now: this scene's recorder's, else the stored one.
    static int64_t playMillisNow();

    void awake();
    void start();
    void update();
    void lateUpdate();
    void onDestroy();
    static void reflect(engine::Reflect<LedgerRecorder>& r);

private:
    void storeClock();
    /// Notes the last change of coins, unless the newest deal is that change.
    void notePending();
    double playSeconds_ = 0;
    double storedAt_ = 0;
    std::optional<Ledger::CoinPoint> pending_;  ///< A change of coins not yet noted.
};

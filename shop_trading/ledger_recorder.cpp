#include "shop_trading/ledger_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/prefs.h"
#include "engine_interface/time.h"
#include "game_common/own_keys.h"
#include "game_common/wallet.h"

// The clock is stored in whole seconds, and not at every frame: a game killed since may have
// noted coins after the time stored, and the clock never runs back past them.
void LedgerRecorder::awake() {
    Instance = this;
    playSeconds_ = storedAt_ = engine::prefs::getInt(OwnKeys::PLAY_SECONDS);
    if (auto last = Ledger::lastCoins())
        playSeconds_ = std::max(playSeconds_, double(last->playMillis) / 1000);
}

void LedgerRecorder::start() {
    const int32_t coins = Wallet::balance();
    if (auto last = Ledger::lastCoins(); !last || last->coins != coins)
        Ledger::recordCoins(playMillis(), coins);
    Wallet::listen(*this, [this](int32_t, int32_t after) {
        storeClock();
        pending_ = Ledger::CoinPoint{playMillis(), after};
    });
}

void LedgerRecorder::notePending() {
    if (!pending_) return;
    const Ledger::Deal deal = Ledger::newestBooked();
    if (deal.id == 0 || deal.playMillis != pending_->playMillis ||
        deal.coinsAfter != pending_->coins)
        Ledger::recordCoins(pending_->playMillis, int32_t(pending_->coins));
    pending_.reset();
}

// After the frame's deals and payments (made in the per-frame calls and the UI's taps).
void LedgerRecorder::lateUpdate() {
    notePending();
}

void LedgerRecorder::update() {
    playSeconds_ += engine::time::deltaTime();
    if (playSeconds_ - storedAt_ >= kStoreEvery) storeClock();
}

void LedgerRecorder::onDestroy() {
    notePending();
    storeClock();
}

// Whole seconds: an int holds 68 years of play.
void LedgerRecorder::storeClock() {
    storedAt_ = std::floor(playSeconds_);
    engine::prefs::setInt(OwnKeys::PLAY_SECONDS, int32_t(storedAt_));
}

int64_t LedgerRecorder::playMillisNow() {
    if (auto* recorder = Instance.get()) return recorder->playMillis();
    return int64_t(engine::prefs::getInt(OwnKeys::PLAY_SECONDS)) * 1000;
}

void LedgerRecorder::reflect(engine::Reflect<LedgerRecorder>&) {}

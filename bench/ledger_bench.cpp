// The shop's books. Opening the ledger tab over 10,000 deals with an hour of coins behind the
// chart (its page, the day's totals and the chart filled), with and without the frame that lays
// it out and builds its draw list (target: under 5 ms). And a deal's frame with its stored
// writes, without and with its ledger row (target: the books add under 20 us).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/own_keys.h"
#include "shop_trading/ledger.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// The gameplay scene with full books: 10,000 deals of today, one every five seconds of play (as
// a brisk player makes them), and a purchase on the computer every minute.
struct FullBooks {
    TempFolder folder;
    std::unique_ptr<engine::World> world;
    engine::Object* panel = nullptr;

    FullBooks() : world(makeAppWorld(folder.path())) {
        engine::time::setTimeScale(1);
        engine::prefs::setInt("startanimation", 1);
        for (int i = 0; i < OwnKeys::kLedgerRows; ++i) {
            engine::prefs::setInt(OwnKeys::PLAY_SECONDS, i * 5);
            engine::prefs::setInt("TotalCoins", 2000 + (i * 37) % 500);
            Ledger::recordDeal(i % 2 ? DealSide::Seller : DealSide::Buyer, i % 4, i % 3,
                               "Orange Juice", 10 + i % 7, 12);
            if (i % 12 == 0) Ledger::recordCoins(int64_t(i) * 5000 + 2500, 1500 + i % 300);
        }
        world->frame(kFrame);
        if (world->loadSceneNow("GamePlay")) world->frame(kFrame);
        panel = engine::findByPath("GameplayUI/LedgerPanel");
    }
    ~FullBooks() { world->shutdown(); }
};

void BM_LedgerOpensOverTenThousandDeals(benchmark::State& state) {
    FullBooks books;
    if (!books.panel) return state.SkipWithError("no ledger panel in the gameplay scene");
    for (auto _ : state) {
        books.panel->setActive(true);
        state.PauseTiming();
        books.panel->setActive(false);
        state.ResumeTiming();
    }
    state.counters["deals"] = Ledger::shownDeals();
}
BENCHMARK(BM_LedgerOpensOverTenThousandDeals)->Unit(benchmark::kMillisecond);

void BM_LedgerOpensAndItsFrameIsDrawn(benchmark::State& state) {
    FullBooks books;
    if (!books.panel) return state.SkipWithError("no ledger panel in the gameplay scene");
    for (auto _ : state) {
        books.panel->setActive(true);
        books.world->frame(kFrame);
        state.PauseTiming();
        books.panel->setActive(false);
        books.world->frame(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LedgerOpensAndItsFrameIsDrawn)->Unit(benchmark::kMillisecond);

// A deal's frame as the store sees it: the coins and the stock, committed at the frame's end;
// with the books (1), also the deal's row (all the books write for a deal: the chart reads its
// coins from it), the ledger full so that every row trims the oldest.
void BM_DealFrame(benchmark::State& state) {
    const bool books = state.range(0) != 0;
    TempFolder folder;
    std::array<int64_t, 8> row{1798000000, 61000, 0, 0, 3, 12, 10, 2012};
    std::string problem;
    {
        engine::PrefsStore filling(folder.path());
        engine::PrefsTable* deals = filling.openTable(OwnKeys::LEDGER(), problem);
        if (!deals) return state.SkipWithError(problem.c_str());
        for (int i = 0; i < OwnKeys::kLedgerRows; ++i)
            deals->append(row, "Milk");
    }  // closed, so that its write-ahead log is folded in before the frames are timed
    engine::PrefsStore store(folder.path());
    engine::PrefsTable* deals = store.openTable(OwnKeys::LEDGER(), problem);
    if (!deals) return state.SkipWithError(problem.c_str());
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        store.setInt("TotalCoins", value);
        store.setInt("quantity03", value);
        if (books) {
            row[OwnKeys::CoinsAfter] = value;
            deals->append(row, "Milk");
        }
        store.commit();
    }
}
BENCHMARK(BM_DealFrame)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

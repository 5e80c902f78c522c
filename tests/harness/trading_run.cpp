// trading_run FOLDER GAME_SECONDS SEED: the gameplay scene as the app plays it, headless, on the
// stored settings in FOLDER (continued when there are some), with a scripted player trading at
// the counter (every two seconds of game time, three minutes in five), for GAME_SECONDS of game
// time (0: until killed).
//
// With every deal it also stores its books, in the deal's own frame: "Books.Coins" (coins the
// deals moved since the store was new) and "Books.Stock" (units). A store the run leaves, even
// killed, must agree with them: TotalCoins = the start grant + Books.Coins, and the stock of
// all items = Books.Stock (tools/killtest.sh holds it to that).
//
// The shop computer's ledger stays open meanwhile, and every row it shows is printed as it
// first appears, "shown", the deal's id, then the row's side, item, price and catalogue price as
// shown, tab-separated: a store the run leaves, even killed, must hold every one of them.
//
// It prints "trading" once the scene plays; at the end, the figures of the run (game time,
// deals, arrivals at every place, resident memory, frame times) and what went wrong, and exits
// non-zero when anything did: a place of a line never used, a customer standing still, a deal
// done wrong, books that disagree with the store, or an error in the log.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "game_common/prefs_constants.h"
#include "level_play/game_manager.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/ledger.h"
#include "shop_trading/ledger_view.h"
#include "tests/support/queue_watch.h"
#include "tests/support/trading_player.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr double kActEvery = 2;  // game seconds between the player's turns at the counter
// The player serves for three game minutes in every five and is away for two, so that the lines
// fill up to their last place and patience runs out now and then, as with a real player.
constexpr double kCycle = 300, kServing = 180;
constexpr double kSampleEvery = 60;  // game seconds between samples of resident memory
constexpr const char* kBooksCoins = "Books.Coins";
constexpr const char* kBooksStock = "Books.Stock";

// Frame times in microseconds, counted into one bucket each up to 50 ms: the median without
// keeping every frame (and without memory that grows with the run). The longest frame is kept
// twice: of the whole run, and of the run after its first minute, once loading is long done.
class FrameTimes {
public:
    struct Longest {
        double us = 0, at = 0;
    };
    void add(double seconds, double now) {
        const double us = seconds * 1e6;
        ++counts_[size_t(std::min(us, double(counts_.size() - 1)))];
        ++frames_;
        for (Longest* l : {&all_, now > kSampleEvery ? &steady_ : nullptr})
            if (l && us > l->us) *l = {us, now};
    }
    double medianMs() const {
        long seen = 0;
        for (size_t us = 0; us < counts_.size(); ++us)
            if ((seen += counts_[us]) * 2 >= frames_) return double(us) / 1000;
        return 0;
    }
    const Longest& longest() const { return all_; }
    const Longest& longestAfterTheFirstMinute() const { return steady_; }
    long frames() const { return frames_; }

private:
    std::array<long, 50000> counts_{};
    long frames_ = 0;
    Longest all_, steady_;
};

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Prints the rows of the ledger's first page that were not printed before, in the frame that
// shows them, before that frame's writes are stored: what the player sees, when they see it.
class LedgerWatch : public engine::Component {
public:
    static constexpr const char* kTypeName = "LedgerWatch";
    void lateUpdate() {
        const auto* view = engine::findObjectOfType<LedgerView>();
        if (!view || view->shownId(0) == newest_) return;
        newest_ = view->shownId(0);
        for (size_t r = 0; r < view->rows.size(); ++r) {
            const engine::Object* row = view->rows[r].get();
            const int64_t id = view->shownId(r);
            if (!row || !row->activeSelf() || id <= printed_) continue;
            std::string line = "shown\t" + std::to_string(id);
            for (const char* cell : {"Cell1", "Cell2", "Cell3", "Cell4"}) {
                const auto* text = row->find(cell)->getComponent<engine::Text>();
                line += "\t" + text->text;
            }
            std::cout << line << std::endl;
        }
        printed_ = newest_;
    }

private:
    int64_t newest_ = -1, printed_ = 0;
};

int64_t storedStock() {
    int64_t stock = 0;
    const auto& catalogue = InventroyPurchaseHandler::instance->category;
    for (size_t c = 0; c < catalogue.size(); ++c)
        for (size_t s = 0; s < catalogue[c].subcategory.size(); ++s)
            stock += InventroyPurchaseHandler::stockOf(int(c), int(s));
    return stock;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const double gameSeconds = argc == 4 ? std::strtod(argv[2], &end) : -1;
    if (argc != 4 || *end != '\0' || !(gameSeconds >= 0)) {
        std::cerr << "usage: trading_run FOLDER GAME_SECONDS SEED (GAME_SECONDS 0: until killed)\n";
        return 2;
    }
    if (std::string problem = engine::platform::setDataFolder(argv[1]); !problem.empty()) {
        std::cerr << "trading_run: " << problem << "\n";
        return 2;
    }
    std::vector<std::string> errors;
    engine::log::addListener([&](engine::log::Level level, std::string_view message) {
        if (level == engine::log::Level::Error) errors.emplace_back(message);
    });
    registerTypes();
    engine::random::seed(std::strtoull(argv[3], nullptr, 10));
    engine::World world(engine::WorldOptions{.headless = true});
    addEngineModules(world, AppOptions{.headless = true});
    // A player past the opening and the guide: the customers come as the scene starts.
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    if (!world.loadSceneNow("GamePlay")) return 1;
    if (engine::Object* ledger = engine::findByPath("GameplayUI/LedgerPanel"))
        ledger->setActive(true);
    engine::createObject("Ledger Watch").addComponent<LedgerWatch>();
    world.frame(kFrame);
    const double rssLoaded = residentMegabytes();
    std::cout << "trading" << std::endl;

    // The books go on from what the store holds, as the store does.
    const int64_t coinsBefore = engine::prefs::getInt(kBooksCoins);
    const int64_t stockBefore = engine::prefs::getInt(kBooksStock);
    TradingPlayer player;
    QueueWatch watch;

    FrameTimes frames;
    double rssFirstMinute = 0, rssMost = rssLoaded;
    double nextAct = 0, nextSample = kSampleEvery;
    const auto started = std::chrono::steady_clock::now();
    while (gameSeconds == 0 || engine::time::time() < gameSeconds) {
        const auto before = std::chrono::steady_clock::now();
        world.frame(kFrame);
        const double now = engine::time::time();
        frames.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(),
                   now);
        watch.look(now);
        if (now >= nextAct) {
            if (std::fmod(now, kCycle) < kServing) player.serve();
            engine::prefs::setInt(kBooksCoins, int32_t(coinsBefore + player.booked()));
            engine::prefs::setInt(kBooksStock, int32_t(stockBefore + player.stockMoved()));
            nextAct += kActEvery;
        }
        if (now >= nextSample) {
            const double rss = residentMegabytes();
            if (rssFirstMinute == 0) rssFirstMinute = rss;
            rssMost = std::max(rssMost, rss);
            nextSample += kSampleEvery;
        }
    }
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double rssEnd = residentMegabytes();
    const int64_t coins = engine::prefs::getInt(PrefsConstants::TOTAL_COINS);
    const int64_t books = GameManager::kStartingCoins + coinsBefore + player.booked();
    const int64_t stock = storedStock(), stockBooks = stockBefore + player.stockMoved();
    world.shutdown();

    std::vector<std::string> wrong = player.faults();
    wrong.insert(wrong.end(), watch.standingStill().begin(), watch.standingStill().end());
    std::printf("game time: %.0f s in %ld frames (%.1f s of real time)\n", engine::time::time(),
                frames.frames(), realSeconds);
    std::printf("deals: %d (coins booked %+lld, stock moved %+lld)\n", player.deals(),
                static_cast<long long>(player.booked()),
                static_cast<long long>(player.stockMoved()));
    std::printf("arrivals: %d; buyers at places 1 2 3: %d %d %d; sellers: %d %d %d\n",
                watch.arrivals(), watch.arrivalsAt("Buyer", 0), watch.arrivalsAt("Buyer", 1),
                watch.arrivalsAt("Buyer", 2), watch.arrivalsAt("Seller", 0),
                watch.arrivalsAt("Seller", 1), watch.arrivalsAt("Seller", 2));
    std::printf(
        "resident memory: %.1f MB loaded, %.1f MB after the first minute, %.1f MB at the "
        "end, %.1f MB at most\n",
        rssLoaded, rssFirstMinute, rssEnd, std::max(rssMost, rssEnd));
    const double median = frames.medianMs();
    for (const auto& [what, longest] :
         {std::pair{"", frames.longest()},
          std::pair{" after the first minute", frames.longestAfterTheFirstMinute()}})
        std::printf(
            "frame time: median %.3f ms; longest%s %.3f ms (%.0f times the median) at "
            "%.1f s\n",
            median, what, longest.us / 1000, median > 0 ? longest.us / 1000 / median : 0,
            longest.at);
    for (const char* tag : {"Buyer", "Seller"})
        for (int place = 0; place < 3; ++place)
            if (watch.arrivalsAt(tag, place) == 0)
                wrong.push_back(std::string(tag) + "s never used place " +
                                std::to_string(place + 1));
    if (coins != books)
        wrong.push_back("the stored coins are " + std::to_string(coins) + ", the books say " +
                        std::to_string(books));
    if (stock != stockBooks)
        wrong.push_back("the stored stock is " + std::to_string(stock) + ", the books say " +
                        std::to_string(stockBooks));
    wrong.insert(wrong.end(), errors.begin(), errors.end());
    for (const std::string& line : wrong)
        std::printf("WRONG: %s\n", line.c_str());
    std::printf("%s\n", wrong.empty() ? "all held" : "something went wrong");
    return wrong.empty() ? 0 : 1;
}

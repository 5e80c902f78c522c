// The wallet: payments that fall short change nothing, earnings saturate, displays hear every
// change while they live, and a payment is stored only with the rest of its frame.
#include <signal.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/prefs_constants.h"
#include "game_common/wallet.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

struct Change {
    int32_t before, after;
    bool operator==(const Change&) const = default;
};

/// Stands in for a coin display: notes every change it hears.
struct Display : engine::Component {
    static constexpr const char* kTypeName = "WalletTestDisplay";
    std::vector<Change> heard;
};

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        display = &engine::createObject("Coins").addComponent<Display>();
        Wallet::listen(*display, [this](int32_t before, int32_t after) {
            display->heard.push_back({before, after});
        });
    }

    TempFolder folder;
    engine::World world;
    engine::PrefsStore& store =
        world.addModule(std::make_unique<engine::PrefsStore>(folder.path()));
    Display* display = nullptr;
};

TEST_F(WalletTest, APaymentTheBalanceCannotCoverIsRefusedAndChangesNothing) {
    struct Case {
        int32_t balance, price;
        bool paid;
        int32_t after;
    } cases[] = {
        {2000, 34, true, 1966},
        {34, 34, true, 0},  // exactly the balance: it pays and leaves nothing
        {33, 34, false, 33},
        {0, 1, false, 0},
        {-200, 0, false, -200},  // a balance below zero covers nothing, not even a free item
        {500, -5, false, 500},   // a negative payment would be a payout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " paying " + std::to_string(c.price));
        engine::prefs::setInt(PrefsConstants::TOTAL_COINS, c.balance);
        display->heard.clear();
        LogCapture log;
        EXPECT_EQ(Wallet::canAfford(c.price), c.balance >= c.price);
        EXPECT_EQ(Wallet::pay(c.price), c.paid);
        EXPECT_EQ(engine::prefs::getInt(PrefsConstants::TOTAL_COINS), c.after);
        EXPECT_EQ(Wallet::balance(), c.after);
        const std::vector<Change> heard =
            c.paid ? std::vector<Change>{{c.balance, c.after}} : std::vector<Change>{};
        EXPECT_EQ(display->heard, heard);
        EXPECT_EQ(log.has({"WALLET", "-5"}), c.price < 0) << log.all();
    }
}

TEST_F(WalletTest, EarningsSaturateAtTheEndsOfTheRange) {
    struct Case {
        int32_t balance, earned, after;
    } cases[] = {
        {2000, 150, 2150},
        {INT_MAX - 5, 1000, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {100, -300, -200},  // the game manager's IncreaseCoin takes what scene data passes
        {INT_MIN + 5, -1000, INT_MIN},
    };
    for (const Case& c : cases) {
        engine::prefs::setInt(PrefsConstants::TOTAL_COINS, c.balance);
        display->heard.clear();
        Wallet::earn(c.earned);
        EXPECT_EQ(Wallet::balance(), c.after) << c.balance << " + " << c.earned;
        EXPECT_EQ(display->heard, (std::vector<Change>{{c.balance, c.after}}));
    }
}

TEST_F(WalletTest, ADisplayHearsEveryChangeUntilItIsGone) {
    Wallet::setBalance(2000);
    EXPECT_TRUE(Wallet::pay(500));
    Wallet::earn(20);
    EXPECT_FALSE(Wallet::pay(5000));
    EXPECT_EQ(display->heard, (std::vector<Change>{{0, 2000}, {2000, 1500}, {1500, 1520}}));

    std::vector<Change> heardBySecond;
    auto& second = engine::createObject("Second").addComponent<Display>();
    Wallet::listen(second, [&](int32_t before, int32_t after) {
        heardBySecond.push_back({before, after});
    });
    engine::destroy(display->object());
    world.frame(1 / 60.f);  // removals take effect at the end of the frame
    Wallet::earn(1);
    EXPECT_EQ(heardBySecond, (std::vector<Change>{{1520, 1521}}));
}

// The store commits the writes of a frame as one transaction at the frame's end: a kill before
// that end loses the whole frame, a payment with it, so coins are never gone without the item
// they paid for. Each case runs in a child process killed at its moment.
TEST(WalletKill, APaymentIsStoredOnlyTogetherWithWhatItPaidFor) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
    const std::string stock = PrefsConstants::StockKey(1, 2);
    enum class KilledAt { AfterPaying, AfterTheItemWasAdded, AfterTheFrameEnded };
    struct Case {
        KilledAt moment;
        int32_t coins, items;
    } cases[] = {
        {KilledAt::AfterPaying, 100, 0},
        {KilledAt::AfterTheItemWasAdded, 100, 0},
        {KilledAt::AfterTheFrameEnded, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.moment));
        TempFolder folder;
        {
            engine::World world;
            world.addModule(std::make_unique<engine::PrefsStore>(folder.path()));
            Wallet::setBalance(100);
        }  // closing commits
        EXPECT_EXIT(
            {
                engine::World world;
                auto& store = world.addModule(std::make_unique<engine::PrefsStore>(folder.path()));
                if (!Wallet::pay(30)) std::exit(1);
                if (c.moment != KilledAt::AfterPaying) engine::prefs::setInt(stock, 1);
                if (c.moment == KilledAt::AfterTheFrameEnded) store.endFrame();
                raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        engine::PrefsStore reopened(folder.path());
        EXPECT_EQ(reopened.getInt(PrefsConstants::TOTAL_COINS, 0), c.coins);
        EXPECT_EQ(reopened.getInt(stock, 0), c.items);
    }
}

}  // namespace

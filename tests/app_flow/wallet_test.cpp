// The menus' wallet on data/scenes/wallet.json: a plain coin text, a counting one, a counting
// one on a hidden panel, the floating text of removals and the welcome-bonus dialog.
#include <climits>
#include <vector>

#include "app_flow/coin_counter.h"
#include "app_flow/coin_manager.h"
#include "app_flow/sound_manager.h"
#include "app_flow/welcome_bonus.h"
#include "engine_interface/prefs.h"
#include "game_common/animate_text.h"
#include "game_common/game_settings.h"
#include "game_common/wallet.h"
#include "tests/app_flow/menu_scene.h"
#include "tests/support/log_capture.h"

namespace {

using AdsPackage::CoinCounter;
using AdsPackage::CoinManager;
using AdsPackage::GameSettings;
using menu_test::tone;

class WalletScene : public menu_test::MenuScene {
protected:
    void SetUp() override {
        // 0.05 s is three frames, far shorter than the counts below, so the sound has to be
        // started again for it to last through a count.
        GameSettings::SetCoinsCountingSound(tone("counting", 0.05f));
        GameSettings::SetUnSuccessfulEventSound(tone("refused", 1));
    }
    void TearDown() override {
        GameSettings::SetCoinsCountingSound({});
        GameSettings::SetUnSuccessfulEventSound({});
    }
    // Preferences are written before the scene loads, because the texts take the balance at start.
    // With bonusClaimed false the claim key is left as it is, not cleared, so the dialog shows
    // only if nothing has set it earlier in the test.
    void open(int balance, bool bonusClaimed = true) {
        engine::prefs::setInt("TotalCoins", balance);
        if (bonusClaimed) engine::prefs::setInt("WelcomeBonusClaimed", 1);
        load("wallet");
    }
    // Valid only once open or a load has made the scene's manager.
    CoinManager& wallet() { return *CoinManager::Instance; }
    // Null while the text has no counter, so tests that use the result directly add coins first.
    CoinCounter* counter() { return at("Canvas/Counting").getComponent<CoinCounter>(); }
};

TEST_F(WalletScene, EveryTextShowsTheBalanceAtStart) {
    open(2000);
    EXPECT_EQ(text("Canvas/Coins"), "2000");
    EXPECT_EQ(text("Canvas/Counting"), "2000");
    EXPECT_EQ(text("Canvas/Hidden Panel/Counting"), "2000");
    EXPECT_EQ(wallet().getTotalCoins(), 2000);
}

// A gain shows at once on plain texts and counts up on the others, in steps of a 200th of the
// gain (at least 1), with the counting sound going until the count arrives.
TEST_F(WalletScene, AddingCountsUpInStepsWhileTheSoundPlays) {
    // The step is the gain divided by 200 in whole numbers, raised to 1 when that gives 0: 500
    // gives 2, 199 gives 0 and so 1, 4000 gives 20.
    struct Case {
        int balance, added, step;
    } cases[] = {{2000, 500, 2}, {2000, 50, 1}, {0, 199, 1}, {0, 200, 1}, {100, 4000, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // Loading again for each case starts it from its own balance, with no count left over from
        // the case before.
        open(c.balance);
        std::vector<int> upgrades;
        wallet().OnCoinsUpgrade.addListener([&](int before) { upgrades.push_back(before); });
        const int after = c.balance + c.added;
        wallet().AddCoins(c.added);
        EXPECT_EQ(upgrades, std::vector<int>{c.balance}) << "raised with the balance before";
        EXPECT_EQ(engine::prefs::getInt("TotalCoins"), after);
        EXPECT_EQ(text("Canvas/Coins"), std::to_string(after));
        EXPECT_TRUE(shown("Upgraded")) << "OnCoinsUpgrade was not raised";
        int shownValue = c.balance, frameCount = 0;
        bool soundAllAlong = true;
        // The longest count, 500 in steps of 2, takes 250 frames; the bound of 1000 ends the loop
        // if a count never arrives.
        while (shownValue < after && frameCount < 1000) {
            frame();
            ++frameCount;
            const int now = std::stoi(text("Canvas/Counting"));
            // The last step is cut to the target when it would pass it.
            EXPECT_EQ(now, std::min(shownValue + c.step, after));
            shownValue = now;
            soundAllAlong = soundAllAlong && counter()->audioSource->isPlaying();
        }
        EXPECT_EQ(shownValue, after);
        EXPECT_TRUE(soundAllAlong) << "the 0.05 s counting sound was not restarted";
        // The sound still plays in the frame that reaches the target and stops in the one after.
        frame();
        EXPECT_FALSE(counter()->audioSource->isPlaying());
        EXPECT_FALSE(counter()->playAnimation);
        EXPECT_EQ(text("Canvas/Counting"), std::to_string(after));
    }
}

TEST_F(WalletScene, AHiddenCountingTextShowsTheNewBalanceAndIsLogged) {
    open(100);
    LogCapture log;
    wallet().AddCoins(300);
    // Read without running a frame: a hidden text is written directly and gets no counter.
    EXPECT_EQ(text("Canvas/Hidden Panel/Counting"), "400");
    EXPECT_EQ(at("Canvas/Hidden Panel/Counting").getComponent<CoinCounter>(), nullptr);
    EXPECT_TRUE(log.has({"Not Active in hierarchy"})) << log.all();
}

TEST_F(WalletScene, ACountHiddenMidwayShowsTheLatestBalanceWhenShownAgain) {
    open(1000);
    wallet().AddCoins(1000);
    // Steps of 5 bring the text to 1015 here.
    frames(3);
    at("Canvas").setActive(false);
    wallet().AddCoins(100);  // while its text is hidden
    at("Canvas").setActive(true);
    // Counting on from 1015 would show about 1030 after three frames, so 2100 proves that the text
    // jumped to the balance.
    frames(3);
    EXPECT_EQ(text("Canvas/Counting"), "2100");
}

TEST_F(WalletScene, ACounterIsAddedOnceAndReused) {
    open(0);
    wallet().AddCoins(10);
    // Ten steps of 1 finish the first count, so the next one starts from 10 and shows 11 after one
    // frame.
    frames(20);
    auto* first = counter();
    ASSERT_NE(first, nullptr);
    wallet().AddCoins(10);
    frame();
    EXPECT_EQ(counter(), first);
    EXPECT_EQ(text("Canvas/Counting"), "11");
}

TEST_F(WalletScene, RemovingAtOnceWithTheFloatingAmount) {
    open(500);
    std::vector<int> upgrades;
    wallet().OnCoinsUpgrade.addListener([&](int before) { upgrades.push_back(before); });
    // The whole balance is taken: an amount equal to it can still be paid.
    wallet().RemoveCoins(500);
    EXPECT_EQ(upgrades, std::vector<int>{500});
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 0);
    EXPECT_EQ(text("Canvas/Coins"), "0");
    EXPECT_EQ(text("Canvas/Counting"), "0");
    EXPECT_TRUE(shown("Canvas/Taken"));
    EXPECT_EQ(text("Canvas/Taken"), "-500");
    frame();
    EXPECT_EQ(text("Canvas/Counting"), "0") << "no counting on removal";
}

TEST_F(WalletScene, ARemovalDuringACountEndsTheCountAtTheNewBalance) {
    open(1000);
    wallet().AddCoins(1000);  // counts in steps of 5
    frames(3);
    // The balance falls from 2000 to 500, below the 1015 already shown, so counting upwards could
    // not reach it.
    wallet().RemoveCoins(1500);
    frames(3);
    EXPECT_EQ(text("Canvas/Counting"), "500");
    EXPECT_FALSE(counter()->playAnimation);
}

TEST_F(WalletScene, ARemovalTheBalanceCannotPayChangesNothing) {
    open(300);
    // A marker in place of the balance: a refused removal that rewrote the text with the same 300
    // would otherwise go unnoticed.
    at("Canvas/Coins").getComponent<engine::Text>()->text = "untouched";
    wallet().RemoveCoins(500);
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 300);
    EXPECT_EQ(text("Canvas/Coins"), "untouched");
    EXPECT_FALSE(shown("Canvas/Taken"));
    EXPECT_FALSE(shown("Upgraded"));
}

TEST_F(WalletScene, HasCoinsAnswersAndOnlyARefusalAskedToPlaysTheSound) {
    open(300);
    auto& events = *AdsPackage::SoundManager::Instance->eventAudioSource;
    LogCapture log;
    // Exactly the balance is enough. The second argument asks for the refusal sound, which stays
    // silent when the answer is yes.
    EXPECT_TRUE(wallet().hasCoins(300, true));
    EXPECT_FALSE(events.isPlaying());
    EXPECT_TRUE(log.has({"total Coins are : 300"})) << log.all();
    EXPECT_FALSE(wallet().hasCoins(500, false));
    EXPECT_FALSE(events.isPlaying());
    EXPECT_FALSE(wallet().hasCoins(500, true));
    EXPECT_TRUE(events.isPlaying());
}

TEST_F(WalletScene, AmountsSaturateAtTheEdgesOfTheRange) {
    open(INT_MAX - 10);
    // Only 10 coins fit below INT_MAX, so the balance stops there instead of wrapping to a
    // negative number.
    wallet().AddCoins(1000);
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), INT_MAX);
    frames(20);
    EXPECT_EQ(text("Canvas/Counting"), std::to_string(INT_MAX));

    open(0);
    // The step is 2147483647 / 200 = 10737418. After 200 steps the text shows 2147483600, and the
    // 201st has only 47 left to add.
    wallet().AddCoins(INT_MAX);  // steps of a 200th: the last one must not wrap past the top
    frames(205);
    EXPECT_EQ(text("Canvas/Counting"), std::to_string(INT_MAX));
    EXPECT_FALSE(counter()->playAnimation);

    LogCapture log;
    wallet().RemoveCoins(-5);  // refused by the wallet: a payment is 0 coins or more
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), INT_MAX);
    EXPECT_TRUE(log.has({"WALLET:", "-5"})) << log.all();
}

TEST_F(WalletScene, ChangesMadeElsewhereReachTheTexts) {
    open(100);
    // Goes to the wallet directly, not through the manager, and the plain text follows without a
    // frame.
    Wallet::pay(40);
    EXPECT_EQ(text("Canvas/Coins"), "60");
}

// [SECTION] Welcome bonus

TEST_F(WalletScene, TheBonusIsOfferedUntilClaimedAndPaidOnce) {
    // The claim key stays unset, which is what makes the scene offer the bonus.
    open(2000, false);
    ASSERT_TRUE(shown("Canvas/Bonus"));
    EXPECT_EQ(text("Canvas/Bonus/Text"), "Welcome! \nClaim your welcome bonus of 500 coins");

    // Closed without claiming (the scene left): offered again on the next visit.
    load("wallet");
    ASSERT_TRUE(shown("Canvas/Bonus"));

    ASSERT_TRUE(press("Canvas/Bonus/Claim"));
    EXPECT_FALSE(shown("Canvas/Bonus"));
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 2500);
    EXPECT_EQ(engine::prefs::getInt("WelcomeBonusClaimed"), 1);
    frame();
    // The gift of 500 counts in steps of 2, as an ordinary gain does.
    EXPECT_EQ(text("Canvas/Counting"), "2002") << "the gift counts up";

    // Called directly because the dialog with its button is hidden by now.
    wallet().object().getComponent<AdsPackage::WelcomeBonus>()->ClaimWelcomeBonus();
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 2500) << "a second claim paid again";

    load("wallet");
    EXPECT_FALSE(shown("Canvas/Bonus"));
}

TEST_F(WalletScene, TheWordingTakesTheGiftWhereverItAsks) {
    engine::prefs::setInt("TotalCoins", 0);
    // Loaded without running a frame, so the fields can be changed before the frame below fills in
    // the dialog text.
    ASSERT_TRUE(world.loadSceneNow("wallet"));
    auto& bonus = *wallet().object().getComponent<AdsPackage::WelcomeBonus>();
    bonus.coinsGiftOnWelcome = 1250;
    bonus.welcomeBonusWording = "[coins]! [coins] coins [coin]";
    frame();
    // Both [coins] marks are replaced, while [coin], which only resembles them, stays as written.
    EXPECT_EQ(text("Canvas/Bonus/Text"), "1250! 1250 coins [coin]");
}

TEST_F(WalletScene, ASceneThatOffersNoBonusShowsNoDialog) {
    engine::prefs::setInt("TotalCoins", 0);
    ASSERT_TRUE(world.loadSceneNow("wallet"));
    // Set before the first frame, and with the claim key unset, so this flag alone holds the
    // dialog back.
    wallet().object().getComponent<AdsPackage::WelcomeBonus>()->showWelcomeBonus = false;
    frame();
    EXPECT_FALSE(shown("Canvas/Bonus"));
}

}  // namespace

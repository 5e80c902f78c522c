// Coins for rewarded videos, the rewarded/forced alternation and the scenes' banners, on our
// scripted networks.
#include "ads_analytics/display_network_ads.h"
#include "ads_analytics/video_network_ads.h"
#include "app_flow/rewarded_video_handler.h"
#include "engine_interface/object.h"
#include "engine_interface/screen.h"
#include "game_common/wallet.h"
#include "tests/ads_analytics/ad_policy_fixture.h"
#include "tests/support/log_capture.h"

namespace ads_test {
namespace {

using AdsPackage::DisplayNetworkAds;
using AdsPackage::RewardedVideoHandler;
using AdsPackage::VideoNetworkAds;
using engine::ads::video::ShowResult;

// Holds a plain pointer to the one handler the tests offer coins through; the handler itself
// belongs to its engine object. The pointer is good only for the scene it was made in, so opening
// the scenes again has to clear it.
class RewardedCoins : public AdPolicy {
protected:
    // Runs after AdPolicy's constructor but before SetUp, so a test has a handler even if it never
    // calls reopen.
    RewardedCoins() { rewards(); }
    // Makes the handler on the first call and returns the same one afterwards, until reopen clears
    // the pointer.
    RewardedVideoHandler& rewards() {
        if (!handler_)
            handler_ = &engine::createObject("Rewards").addComponent<RewardedVideoHandler>();
        return *handler_;
    }
    // Only the video network's loading varies; the other two fill. The pointer is cleared before
    // rewards() is called, which would otherwise return the handler from before the reopening. The
    // balance of 1000 is the base for the sums in the tests.
    void reopen(engine::ads::LoadSettings video) {
        open(kFills, video, kFills);
        handler_ = nullptr;
        rewards();
        Wallet::setBalance(1000);
    }

private:
    RewardedVideoHandler* handler_ = nullptr;
};

TEST_F(RewardedCoins, AFinishedVideoPaysTheLatestOfferOnly) {
    // No video ready: the offer of 50 shows nothing, and a skipped result pays nothing.
    reopen(kFails);
    realSeconds(1.1);
    LogCapture log;
    rewards().AddCoinsOnVideoReward(50);
    frame();
    EXPECT_EQ(fullScreen(), "");
    // No video is on the screen to report a result, so the test hands the results to the callback
    // itself.
    VideoNetworkAds::videoAdCallBack(ShowResult::Skipped);
    VideoNetworkAds::videoAdCallBack(ShowResult::Failed);
    EXPECT_TRUE(log.has({"ad skipped"}));
    EXPECT_TRUE(log.has({"ad failed"}));
    EXPECT_EQ(Wallet::balance(), 1000);

    // The offer of 100 replaces it: the video watched to the end pays 100, not 150.
    std::string error;
    // Works on a copy of the settings, so only the video network's behaviour changes when they are
    // set again.
    auto s = networks().settings();
    s.video = kFills;
    ASSERT_TRUE(networks().setSettings(s, error)) << error;
    realSeconds(1.1);  // the retried load fills
    rewards().AddCoinsOnVideoReward(100);
    frame();
    ASSERT_EQ(fullScreen(), "video:rewardedVideo");
    realSeconds(1);
    EXPECT_EQ(Wallet::balance(), 1000) << "paid only at the end";
    watchToTheEnd();
    EXPECT_EQ(Wallet::balance(), 1100);
    EXPECT_TRUE(log.has({"Ad Finished"}));
    EXPECT_EQ(fullScreen(), "");
}

TEST_F(RewardedCoins, AResultReportedTwiceForOneVideoPaysOnce) {
    reopen(kFills);
    rewards().AddCoinsOnVideoReward(100);  // no video ready yet: the offer waits
    const auto options = VideoNetworkAds::rewardedShowOptions();
    // The mark that a result was already reported has to be shared by copies of the options. With
    // a mark in each copy, the second Finished would pay another 100 and leave 1200.
    const auto copy = options;  // as a network may keep it
    options.resultCallback(ShowResult::Finished);
    copy.resultCallback(ShowResult::Finished);
    options.resultCallback(ShowResult::Skipped);
    EXPECT_EQ(Wallet::balance(), 1100);
    // The next video's options are its own.
    VideoNetworkAds::rewardedShowOptions().resultCallback(ShowResult::Finished);
    // The offer was made once and pays again here: a payment does not use it up, only a single
    // video's options are spent.
    EXPECT_EQ(Wallet::balance(), 1200);
}

TEST_F(RewardedCoins, TheAlternationShowsRewardedAndForcedVideosInTurn) {
    reopen(kFills);
    rewards().AddCoinsOnVideoReward(10);  // the listener a later rewarded video pays through
    // The counter is static, so the test starts from whatever value it has. If the alternation
    // count is 2 and the counter is 3, 3 % 2 is 1: the first call shows a forced video, and calls
    // 1 and 3 pay.
    const int first = VideoNetworkAds::currentShowAdCount;
    const bool rewardedFirst = first % VideoNetworkAds::rewardedAdAlternationCount == 0;
    int paid = 0;
    for (int call = 0; call < 4; ++call) {
        SCOPED_TRACE(call);
        realSeconds(1.1);  // the next video has loaded
        VideoNetworkAds::showRewardedAndSimpleVideoAd();
        frame();
        // Both kinds appear under the same placement, so the screen cannot tell them apart; only
        // the wallet can.
        ASSERT_EQ(fullScreen(), "video:rewardedVideo");
        const int before = Wallet::balance();
        watchToTheEnd();
        // Only a rewarded video reports its result to the game, which pays for it.
        const bool rewarded = (call % 2 == 0) == rewardedFirst;
        EXPECT_EQ(Wallet::balance() - before, rewarded ? 10 : 0);
        paid += Wallet::balance() - before;
    }
    // Two of the four calls pay 10 each, whichever kind came first.
    EXPECT_EQ(paid, 20);
    EXPECT_EQ(VideoNetworkAds::currentShowAdCount, first + 4);
}

TEST_F(RewardedCoins, ANetworkThatFailsEveryLoadLeavesTheGamePlayable) {
    open(kFails, kFails, kFails);
    rewards();
    Wallet::setBalance(1000);
    LogCapture log;
    realSeconds(3);
    // Goes through three of the policy's ad moments by member pointer; none may put an ad on the
    // screen or log an error.
    for (auto moment :
         {&AdsPackage::AdsHandler::showLoadingAd, &AdsPackage::AdsHandler::showGameCompleteAd,
          &AdsPackage::AdsHandler::showGamePauseAd})
        (policy().*moment)();
    rewards().AddCoinsOnVideoReward(100);
    realSeconds(3);
    EXPECT_EQ(fullScreen(), "");
    EXPECT_EQ(Wallet::balance(), 1000);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(networks().onScreen().banners.empty());
}

// One row of the mapping table: plain numbers for size and place, and what they should become.
struct BannerCase {
    int size, position;
    engine::ads::display::AdSize wantSize;
    engine::ads::display::AdPosition wantPosition;
};

TEST(BannerMappings, SizesAndPlacesOutOfRangeFallBackToTheStandardBannerAtTheTop) {
    using engine::ads::display::AdPosition;
    const BannerCase cases[] = {
        {0, 0, engine::ads::display::kBanner, AdPosition::Top},
        {1, 1, engine::ads::display::kIABBanner, AdPosition::TopLeft},
        {2, 2, engine::ads::display::kSmartBanner, AdPosition::TopRight},
        {1, 3, engine::ads::display::kIABBanner, AdPosition::Bottom},
        {0, 4, engine::ads::display::kBanner, AdPosition::BottomLeft},
        {0, 5, engine::ads::display::kBanner, AdPosition::BottomRight},
        {7, 7, engine::ads::display::kBanner, AdPosition::Top},
        {-1, -1, engine::ads::display::kBanner, AdPosition::Top},
    };
    for (const BannerCase& c : cases) {
        DisplayNetworkAds ads;
        // The casts let numbers beyond the known choices, such as 7 and -1, reach the fields, so
        // the getters have to handle them.
        ads.bannerSize = DisplayNetworkAds::BannerSize(c.size);
        ads.bannerPosition = DisplayNetworkAds::BannerPosition(c.position);
        EXPECT_EQ(ads.getBannerSize(), c.wantSize) << c.size;
        EXPECT_EQ(ads.getBannerPosition(), c.wantPosition) << c.position;
    }
}

TEST_F(AdPolicy, ASceneBannerShowsAfterItsDelayAndGoesWithItsScene) {
    realSeconds(0.25);
    EXPECT_TRUE(networks().onScreen().banners.empty()) << "0.3 s of real time first";
    realSeconds(1.2);
    const auto banners = networks().onScreen().banners;
    ASSERT_EQ(banners.size(), 1u);
    // The full-size banner at the bottom centre: 468 by 60 dp, the screen's short side 360 dp.
    const float dp = float(std::min(engine::screen::width(), engine::screen::height())) / 360;
    // On a screen with a short side of 720 pixels dp is 2, so the banner is 936 by 120 pixels.
    EXPECT_NEAR(banners[0].rect.width, 468 * dp, 1);
    EXPECT_NEAR(banners[0].rect.height, 60 * dp, 1);
    EXPECT_NEAR(banners[0].rect.x + banners[0].rect.width / 2, engine::screen::width() / 2.f, 1);
    // y grows downwards from the top, so the banner's lower edge lies at the screen's height.
    EXPECT_NEAR(banners[0].rect.y + banners[0].rect.height, engine::screen::height(), 1);

    ASSERT_TRUE(loadScene("no_banner"));
    // Well past the 0.3 s delay, so a banner that was merely late would be seen.
    realSeconds(1.5);
    EXPECT_TRUE(networks().onScreen().banners.empty());
    EXPECT_FALSE(DisplayNetworkAds::Instance->bannerView) << "no banner view is made";
}

}  // namespace
}  // namespace ads_test

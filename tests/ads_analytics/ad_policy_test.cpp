// The ad policy's moments on our scripted networks: which network shows what, when.
#include <algorithm>

#include "ads_analytics/display_network_ads.h"
#include "engine_interface/object.h"
#include "tests/ads_analytics/ad_policy_fixture.h"
#include "tests/support/log_capture.h"

namespace ads_test {
namespace {

using AdsPackage::AdsHandler;
using AdsPackage::DisplayNetworkInterstitial;

// The expected values are written as network name, a colon and the unit shown, the form in which
// fullScreen() reports the ad on screen; an empty string there means no ad is up.
constexpr const char* kForcedVideo = "video:rewardedVideo";
constexpr const char* kSkippableVideo = "video:video";
constexpr const char* kDisplayInterstitial = "display:DISPLAY_NETWORK_INSTERSTITIAL_ID";
constexpr const char* kFallbackInterstitial = "fallback:Default";

enum class Moment { Startup, Loading, Complete, Fail, BackToHome, Pause, Rewarded };

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// Moment grows. A moment without a case would call nothing, and its row would then pass wherever
// the table expects an empty screen.
void announce(AdsHandler& policy, Moment moment) {
    switch (moment) {
        case Moment::Startup:
            return policy.showStartupAd();
        case Moment::Loading:
            return policy.showLoadingAd();
        case Moment::Complete:
            return policy.showGameCompleteAd();
        case Moment::Fail:
            return policy.showGameFailAd();
        case Moment::BackToHome:
            return policy.showBackToHomeAd();
        case Moment::Pause:
            return policy.showGamePauseAd();
        case Moment::Rewarded:
            return policy.showRewardedVideoAd();
    }
}

struct MomentCase {
    const char* why;
    Moment moment;
    bool videoReady, displayLoaded, fallbackCached;
    const char* atOnce;      ///< On screen right after the moment ("" for nothing).
    const char* afterDelay;  ///< On screen 1.5 s of real time later.
};

// Each row sets up the three networks afresh, announces one moment and looks at the screen three
// times: after one frame, 1.4 s later and 1.55 s later. The last two looks bracket the 1.5 s
// delay, so an interstitial that comes too early fails the second check and one that comes too
// late fails the third.
TEST_F(AdPolicy, EachMomentAsksTheNetworksInItsOrder) {
    const MomentCase cases[] = {
        {"startup shows nothing", Moment::Startup, true, true, true, "", ""},
        {"loading: the display interstitial, later", Moment::Loading, true, true, true, "",
         kDisplayInterstitial},
        {"loading: the fallback when the display has none", Moment::Loading, true, false, true, "",
         kFallbackInterstitial},
        {"loading with nothing anywhere", Moment::Loading, false, false, false, "", ""},
        {"complete with a video: a forced one at once", Moment::Complete, true, true, true,
         kForcedVideo, kForcedVideo},
        {"complete without a video: the display interstitial", Moment::Complete, false, true, true,
         "", kDisplayInterstitial},
        {"fail without video or display: the fallback", Moment::Fail, false, false, true, "",
         kFallbackInterstitial},
        {"fail with a video", Moment::Fail, true, false, false, kForcedVideo, kForcedVideo},
        {"home with a video", Moment::BackToHome, true, true, true, kForcedVideo, kForcedVideo},
        {"home with nothing anywhere", Moment::BackToHome, false, false, false, "", ""},
        {"pause: the fallback before a video", Moment::Pause, true, true, true,
         kFallbackInterstitial, kFallbackInterstitial},
        {"pause: a skippable video without a fallback", Moment::Pause, true, true, false,
         kSkippableVideo, kSkippableVideo},
        {"pause never waits for the display", Moment::Pause, false, true, false, "", ""},
        {"rewarded", Moment::Rewarded, true, false, false, kForcedVideo, kForcedVideo},
        {"rewarded without a video", Moment::Rewarded, false, true, true, "", ""},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The arguments go in the order display, video, fallback, which differs from the order of
        // the flags in MomentCase.
        open(c.displayLoaded ? kFills : kFails, c.videoReady ? kFills : kFails,
             c.fallbackCached ? kFills : kFails);
        realSeconds(1.1);  // every load that fills has filled
        LogCapture log;
        // At this scale 1.55 s of real time is only about 0.016 s of game time. A delay counted in
        // game time would still be running at the last check, so the rows that expect a late
        // interstitial also prove that the wait runs on real time.
        engine::time::setTimeScale(0.01f);  // as the dialogs pause the game at these moments
        announce(policy(), c.moment);
        frame();
        EXPECT_EQ(fullScreen(), c.atOnce);
        realSeconds(1.4);
        EXPECT_EQ(fullScreen(), c.atOnce) << "1.4 s later";
        realSeconds(0.15);
        // Rows that got an ad at once expect the same ad here, which shows that no delayed
        // interstitial has taken its place.
        EXPECT_EQ(fullScreen(), c.afterDelay) << "1.55 s later";
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

// When a game ends with a video ready, the video takes the place of the delayed interstitial. The
// test looks for a leftover in two ways: the flag right after the moment, and the screen after the
// video has ended.
TEST_F(AdPolicy, AForcedVideoSchedulesNoInterstitial) {
    realSeconds(1.1);
    policy().showGameCompleteAd();
    frame();
    ASSERT_EQ(fullScreen(), kForcedVideo);
    EXPECT_FALSE(policy().loadFallbackAd);
    // The forced video cannot be skipped: it shows no skip button, ever.
    realSeconds(networks().settings().videoSeconds - 0.5);
    // Half a second before its end the video still has a skip area of zero width, so the check
    // covers nearly the whole run and not just the first frames.
    EXPECT_EQ(networks().onScreen().fullScreen->skip.width, 0);
    watchToTheEnd();
    // Two seconds is longer than the 1.5 s delay, so even a wait that began when the video closed
    // would have ended by now and put something on screen.
    realSeconds(2);
    EXPECT_EQ(fullScreen(), "");
}

// Two waits overlap here. Counted from the loading moment, the first ends at 1.5 s and the second,
// begun at 0.5 s, ends at 2.0 s. The display network had an interstitial ready when both were
// asked for, so the fallback at the end proves that the choice is made when a wait ends, not when
// it starts.
TEST_F(AdPolicy, DelayedInterstitialsPendingAtOnceEachDecideWhenTheirWaitEnds) {
    // The video network must fail, because with a video ready the fail moment would show it at
    // once and start no second wait.
    open(kFills, kFails, kFills);
    realSeconds(1.1);
    policy().showLoadingAd();
    realSeconds(0.5);
    policy().showGameFailAd();
    realSeconds(1.05);  // the first wait is over: the display network's interstitial
    ASSERT_EQ(fullScreen(), kDisplayInterstitial);
    closeAd();          // the next display interstitial is asked for at once, and takes a second
    realSeconds(0.45);  // the second wait is over: the display has none loaded yet
    EXPECT_EQ(fullScreen(), kFallbackInterstitial);
}

// An interstitial can be shown once. The test follows the cycle from loaded to shown, spent,
// requested again and loaded again.
TEST_F(AdPolicy, ClosingAnInterstitialLoadsTheNextOneAtOnce) {
    realSeconds(1.1);
    policy().showLoadingAd();
    realSeconds(1.6);
    ASSERT_EQ(fullScreen(), kDisplayInterstitial);
    auto& interstitial = *DisplayNetworkInterstitial::Instance;
    EXPECT_FALSE(interstitial.isInterstitialLoaded()) << "a shown interstitial is spent";
    adLog();
    closeAd();
    const auto log = adLog();
    // The log is read before any further seconds are played, so the request has to come from the
    // closing itself and not from a later timer.
    EXPECT_NE(std::find(log.begin(), log.end(), "display:request"), log.end());
    realSeconds(1.1);
    EXPECT_TRUE(interstitial.isInterstitialLoaded());
}

// The ad outlives the scene that asked for it, so its closing code runs when that scene's objects
// are gone. It must then log no error, load no scene and leave the time scale alone.
TEST_F(AdPolicy, AnAdClosedAfterTheSceneChangedLeavesTheNewSceneAsItIs) {
    realSeconds(1.1);
    policy().showGameFailAd();
    engine::time::setTimeScale(0.01f);
    realSeconds(1.6);
    ASSERT_EQ(fullScreen(), kForcedVideo);
    // The scene goes under the ad, as the game manager's result screen comes 2 s after the end;
    // the ad object outlives it.
    ASSERT_TRUE(loadScene("no_banner"));
    frame();
    LogCapture log;
    // The ad came up while the scale was 0.01. Setting it to 1 before the video ends means that a
    // close which put the earlier scale back would show in the time scale check below.
    engine::time::setTimeScale(1);
    watchToTheEnd();
    EXPECT_EQ(engine::scenes::activeName(), "no_banner");
    EXPECT_FLOAT_EQ(engine::time::timeScale(), 1);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The same spot is tapped before, during and after an ad, and the click count goes 1, 1, 2. The
// first tap proves that the spot hits the button, without which the blocked tap would prove
// nothing.
TEST_F(AdPolicy, WhileAnAdIsUpNoTapReachesTheGame) {
    realSeconds(1.1);
    auto* button = engine::findByPath("Canvas/Button")->getComponent<engine::Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    tap({100, 100, 10, 10});
    ASSERT_EQ(clicks, 1);
    // The pause moment suits this test because its fallback interstitial is up after a single
    // frame, with no delay to sit through.
    policy().showGamePauseAd();
    frame();
    ASSERT_EQ(fullScreen(), kFallbackInterstitial);
    tap({100, 100, 10, 10});
    EXPECT_EQ(clicks, 1);
    closeAd();
    tap({100, 100, 10, 10});
    EXPECT_EQ(clicks, 2);
}

// The second scene brings its own policy and its own interstitial, and the two duplicates end
// differently: the interstitial's object goes, while the policy's object stays in the scene
// without becoming the one policy() returns.
TEST_F(AdPolicy, ASecondPolicyStaysUnregisteredAndASecondInterstitialRemovesItself) {
    realSeconds(1.1);
    AdsHandler* first = &policy();
    DisplayNetworkInterstitial* interstitial = DisplayNetworkInterstitial::Instance.get();
    ASSERT_TRUE(interstitial->isInterstitialLoaded());
    LogCapture log;
    ASSERT_TRUE(loadScene("no_banner"));
    frame();
    EXPECT_TRUE(log.has({"Already Instance defined"}));
    EXPECT_EQ(&policy(), first);
    EXPECT_EQ(DisplayNetworkInterstitial::Instance.get(), interstitial);
    // The survivor still holds its loaded ad, so the arrival of the duplicate did not reset it.
    EXPECT_TRUE(interstitial->isInterstitialLoaded());
    EXPECT_EQ(engine::findByPath("Second Interstitial"), nullptr);
    EXPECT_NE(engine::findByPath("Second Policy"), nullptr) << "a second policy is not removed";
}

TEST_F(AdPolicy, PlaceholderIdsAreHandedToTheNetworksLikeRealOnes) {
    realSeconds(1.5);
    const auto ads = engine::ads::recordedAds();
    // Network and unit must match in the same record, so an id handed to the wrong network does
    // not count.
    auto has = [&](const char* network, const char* unit) {
        return std::any_of(ads.begin(), ads.end(), [&](const engine::ads::LoggedAd& a) {
            return a.network == network && a.unit == unit;
        });
    };
    EXPECT_TRUE(has("display", "DISPLAY_NETWORK_INSTERSTITIAL_ID"));
    EXPECT_TRUE(has("display", "DISPLAY_NETWORK_BANNER_ID"));
    EXPECT_TRUE(has("video", "VIDEO_NETWORK_APP_ID"));
}

}  // namespace
}  // namespace ads_test

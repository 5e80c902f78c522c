// Interstitials of the display and fallback networks, and the one full-screen ad at a time.
#include "engine_interface/scenes.h"
#include "tests/sdk/ad_fixture.h"

namespace engine::ads::test {
namespace {

// Has no behaviour of its own; it exists so that a close handler can be tied to the life of a game
// object.
struct Owner : Component {
    static constexpr const char* kTypeName = "TestAdOwner";
};

TEST_F(AdTest, ClosingAnInterstitialCallsTheHandlersOfLiveOwnersOnce) {
    use(every(0.5f, 1));
    Owner& owner = createObject("Policy").addComponent<Owner>();
    Object& gone = createObject("Gone with its scene");
    auto i = display::createInterstitial("unit");
    // Declared out here because the close handler assigns it by reference and the test reads it
    // after the handler has returned.
    display::Interstitial next;
    int closes = 0, goneCloses = 0;
    // As the game's interstitial does: the next one is asked for as the shown one closes.
    display::onClosed(i, owner, [&] {
        ++closes;
        next = display::createInterstitial("unit");
        display::loadInterstitial(next, {});
    });
    // A second handler on the same interstitial, tied to an object that is destroyed before the ad
    // is shown. Its count tells a dropped handler from one that still runs.
    display::onClosed(i, gone.addComponent<Owner>(), [&] { ++goneCloses; });
    display::loadInterstitial(i, {});
    // 0.5 s is 30 frames of 1/60 s, just the load delay set above.
    play(0.5);
    ASSERT_TRUE(display::isLoaded(i));
    // The frame after destroy lets the owner go before the show, so the close finds one live owner
    // and one dead one.
    destroy(gone);
    frame();
    display::showInterstitial(i);
    EXPECT_FALSE(display::isLoaded(i)) << "on screen, it cannot be shown again";
    frame();
    EXPECT_EQ(fullScreen()->format, "interstitial");
    EXPECT_EQ(fullScreen()->unit, "unit");
    ASSERT_TRUE(press(&ShownFullScreen::close));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(goneCloses, 0) << "its owner is gone";
    EXPECT_FALSE(fullScreen());
    EXPECT_FALSE(display::isLoaded(i)) << "a shown interstitial is spent";
    // The load that the close handler started needs its own 0.5 s; no further request is made
    // here.
    play(0.5);
    EXPECT_TRUE(display::isLoaded(next));
    EXPECT_EQ(closes, 1);

    // Handlers stay registered over a show, so nothing is subscribed again. This close also runs
    // the handler that replaces next.
    display::loadInterstitial(i, {});  // loaded again, it closes again
    play(0.5);
    display::showInterstitial(i);
    frame();
    ASSERT_TRUE(press(&ShownFullScreen::close));
    EXPECT_EQ(closes, 2);
}

TEST_F(AdTest, TheDisplayNetworkSaysItIsReadyInALaterFrameEachTimeItIsStarted) {
    int ready = 0;
    display::initialize([&] { ++ready; });
    EXPECT_EQ(ready, 0) << "never inside the call";
    frame();
    display::initialize([&] { ++ready; });
    frame();
    // Sixty more frames show that neither callback is repeated: two starts, two calls.
    play(1);
    EXPECT_EQ(ready, 2);
}

TEST_F(AdTest, TheFallbackNetworkCachesALocationAgainAfterItsShow) {
    fallback::cacheInterstitial(fallback::kDefaultLocation);
    fallback::cacheInterstitial(fallback::kStartupLocation);
    play(1);
    fallback::showInterstitial(fallback::kDefaultLocation);
    frame();
    EXPECT_EQ(fullScreen()->unit, "Default");
    // hasInterstitial tells whether a show would work now, not whether something is cached. The
    // startup location is still cached, as it answers true again right after the close.
    EXPECT_FALSE(fallback::hasInterstitial(fallback::kStartupLocation)) << "one ad at a time";
    ASSERT_TRUE(press(&ShownFullScreen::close));
    EXPECT_FALSE(fallback::hasInterstitial(fallback::kDefaultLocation));
    EXPECT_TRUE(fallback::hasInterstitial(fallback::kStartupLocation));
    // No cache call comes before this wait: closing the ad made the network request the same
    // location again by itself.
    play(1);
    EXPECT_TRUE(fallback::hasInterstitial(fallback::kDefaultLocation)) << "cached again";
    fallback::showInterstitial("Nowhere");
    EXPECT_FALSE(fullScreen()) << "nothing cached there";
}

TEST_F(AdTest, WhileOneFullScreenAdIsUpNoOtherCanBeShown) {
    auto interstitial = display::createInterstitial("unit");
    // The video is left out because its network asks for the next one by itself once initialized;
    // the other loads are requested again for each round.
    auto loadAll = [&] {
        display::loadInterstitial(interstitial, {});
        fallback::cacheInterstitial("Default");
        play(1);
    };
    video::initialize("app", false);
    loadAll();
    struct Case {
        const char* name;
        void (*show)(display::Interstitial);
    } cases[] = {
        {"display", [](display::Interstitial i) { display::showInterstitial(i); }},
        {"video", [](display::Interstitial) { video::show("rewardedVideo"); }},
        {"fallback", [](display::Interstitial) { fallback::showInterstitial("Default"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three must be ready first, or a later refusal could come from a missing load instead
        // of from the ad on screen.
        ASSERT_TRUE(display::isLoaded(interstitial) && video::isReady() &&
                    fallback::hasInterstitial("Default"));
        c.show(interstitial);
        ASSERT_TRUE(fullScreen());
        const Network up = fullScreen()->network;
        EXPECT_FALSE(display::isLoaded(interstitial));
        EXPECT_FALSE(video::isReady());
        EXPECT_FALSE(fallback::hasInterstitial("Default"));
        // The loop includes the network that is already up, so a second show of the same kind is
        // tried too.
        for (auto& other : cases)
            other.show(interstitial);
        EXPECT_EQ(fullScreen()->network, up) << "still the first";
        // The rewarded video has no close button until it ends, so the wait is long enough for the
        // slowest of the three.
        play(15);
        ASSERT_TRUE(press(&ShownFullScreen::close));
        // The shown ad is spent, so it is loaded again before the next round asks for all three.
        loadAll();
    }
}

}  // namespace
}  // namespace engine::ads::test

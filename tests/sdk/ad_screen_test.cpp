// What the ads put on screen: banners where they were asked for, and full-screen ads that take
// every tap until closed.
#include "engine/input/keys.h"
#include "engine_interface/input.h"
#include "engine_interface/scenes.h"
#include "engine_interface/touch_controls.h"
#include "tests/sdk/ad_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::ads::test {
namespace {

using display::AdPosition;

TEST_F(AdTest, BannersLieAtTheirSizeAndPlaceScaledToTheScreen) {
    struct Case {
        int screenWidth, screenHeight;
        display::AdSize size;
        AdPosition position;
        Rect expected;
    } cases[] = {
        // 1280 x 720: 2 pixels a dp; 360 dp high, so a full-width banner is 32 dp high.
        {1280, 720, display::kBanner, AdPosition::Top, {320, 0, 640, 100}},
        {1280, 720, display::kBanner, AdPosition::BottomLeft, {0, 620, 640, 100}},
        {1280, 720, display::kIABBanner, AdPosition::BottomRight, {344, 600, 936, 120}},
        {1280, 720, display::kIABBanner, AdPosition::TopRight, {344, 0, 936, 120}},
        {1280, 720, display::kSmartBanner, AdPosition::Bottom, {0, 656, 1280, 64}},
        // 1080 x 2400 upright: 3 pixels a dp; 800 dp high, so full width is 90 dp high.
        {1080, 2400, display::kBanner, AdPosition::TopLeft, {0, 0, 960, 150}},
        {1080, 2400, display::kBanner, AdPosition::Bottom, {60, 2250, 960, 150}},
        {1080, 2400, display::kSmartBanner, AdPosition::Top, {0, 0, 1080, 270}},
        // 720 x 1280 upright: 640 dp high, so full width is 50 dp high.
        {720, 1280, display::kSmartBanner, AdPosition::BottomLeft, {0, 1180, 720, 100}},
    };
    // Each banner must be up after a single frame.
    use(every(0, 1));
    for (auto& c : cases) {
        // Set before the banner is created, so its place is worked out for this screen. The
        // fixture's destructor restores 1280 x 720 for the tests that follow.
        screen::setSize(c.screenWidth, c.screenHeight);
        auto banner = display::createBanner("unit", c.size, c.position);
        display::loadBanner(banner, {});
        frame();
        auto shown = ads->onScreen().banners;
        // Exactly one also proves that the banner hidden in the round before is gone.
        ASSERT_EQ(shown.size(), 1u);
        // For the first case, 320 x 50 dp at 2 pixels a dp is 640 x 100, and centring gives x =
        // (1280 - 640) / 2 = 320. For the right-hand ones, x = 1280 - 936 = 344.
        EXPECT_EQ(shown[0].rect, c.expected)
            << c.screenWidth << "x" << c.screenHeight << " " << c.size.width << "x" << c.size.height
            << " at " << int(c.position);
        display::hideBanner(banner);
    }
    EXPECT_TRUE(ads->onScreen().banners.empty());
}

TEST_F(AdTest, ABannerWithoutASizeOrPlaceIsRefusedWithAReason) {
    LogCapture log;
    // A refused banner gives a handle that tests false, and a width of zero is enough to refuse
    // it.
    EXPECT_FALSE(display::createBanner("unit", {0, 50}, AdPosition::Top));
    EXPECT_FALSE(display::createBanner("unit", display::kBanner, AdPosition(7)));
    // An empty handle counts as view 0 and is reported, not followed. None of these messages needs
    // a frame to appear.
    display::loadBanner({}, {});
    EXPECT_TRUE(log.has({"ADS: no banner of 0 by 50 dp"})) << log.all();
    EXPECT_TRUE(log.has({"ADS: no banner at position 7"})) << log.all();
    EXPECT_TRUE(log.has({"ADS: loadBanner: no banner view 0"})) << log.all();
}

// A canvas the size of the screen holding one big button and a joystick, as the shop's.
class AdTaps : public AdTest {
protected:
    // The base fixture is built first, so the modules and the 1280 x 720 screen are in place. The
    // button then spans x 70 to 570 and y 60 to 660, low enough for a bottom banner to overlap it.
    AdTaps() {
        Object& root = createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
        root.addComponent<Canvas>();
        Object& b = element(root, "Button", {0.25f, 0.5f}, {500, 600});
        b.addComponent<Image>();
        b.addComponent<Button>().onClick.addListener([this] { ++clicks; });
        Object& j = element(root, "Joystick", {0.8f, 0.3f}, {200, 200});
        j.addComponent<Image>();
        joystick = &j.addComponent<Joystick>();
        // Replaces the default delays so that the tests can load an ad in one frame.
        use(every(0, 1));
        // One frame places the elements before a test taps them.
        frame();
    }
    // Both anchors at one point keep the element at its fixed size around that point instead of
    // stretching it.
    static Object& element(Object& parent, const char* name, Vec2 anchor, Vec2 size) {
        Object& o = createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.sizeDelta = size;
        return o;
    }
    // The centres in screen pixels. Anchors count y upwards and the screen downwards, so the
    // joystick is at 0.8 * 1280 = 1024 and (1 - 0.3) * 720 = 504.
    static constexpr Vec2 kButton{320, 360}, kJoystick{1024, 504};
    int clicks = 0;
    Joystick* joystick = nullptr;
};

TEST_F(AdTaps, WhileAnAdIsUpNoTapReachesTheGameAndTheFirstAfterItDoes) {
    // Proves that the button works without an ad, so the unchanged count later means the tap was
    // blocked.
    tap(kButton);
    EXPECT_EQ(clicks, 1);
    fallback::cacheInterstitial("Default");
    // One frame for the load to answer, then one after the show for the ad to take the screen.
    frame();
    fallback::showInterstitial("Default");
    frame();
    tap(kButton);
    EXPECT_EQ(clicks, 1) << "the ad covers the button";
    ASSERT_TRUE(fullScreen());
    tap(fullScreen()->close.center());
    EXPECT_FALSE(fullScreen());
    // No frame is run between the close and this tap, so an ad that held on to input a little
    // longer would be noticed.
    tap(kButton);
    EXPECT_EQ(clicks, 2) << "the very next tap reaches the game";
}

TEST_F(AdTaps, AFingerHeldOnTheGameIsLetGoWhenAnAdComesUp) {
    fallback::cacheInterstitial("Default");
    // Two fingers with ids of their own: one holds a button, which acts on release, the other a
    // joystick, which acts all the time.
    input::inject::pointerDown(1, kButton);  // pressing the button
    input::inject::pointerDown(2, kJoystick);
    input::inject::pointerMove(2, kJoystick + Vec2{80, 0});
    frame();
    EXPECT_GT(input::playerInput().move.x, 0.5f);
    // Shown while both fingers are still down; no release is injected before the joystick is
    // checked.
    fallback::showInterstitial("Default");
    frame();
    frame();
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0)) << "the joystick let go";
    EXPECT_EQ(joystick->value(), Vec2(0, 0));
    // The real releases arrive under the ad. The button was pressed before it came up, so a
    // release passed on to the UI could still count as a click.
    input::inject::pointerUp(1, kButton);
    input::inject::pointerUp(2, kJoystick);
    frame();
    EXPECT_EQ(clicks, 0) << "the finger let go under the ad clicks nothing";
    ASSERT_TRUE(press(&ShownFullScreen::close));
    // A new finger is needed, since the old ones were let go. Moving up lowers the screen y, yet
    // gives a positive move.y.
    input::inject::pointerDown(3, kJoystick);
    input::inject::pointerMove(3, kJoystick + Vec2{0, -80});
    frame();
    EXPECT_GT(input::playerInput().move.y, 0.5f) << "the joystick works again";
}

// As on a phone, where the ad has the screen: keys do not reach the game while it is up, and the
// back key closes it once it may be closed.
TEST_F(AdTaps, WhileAnAdIsUpNoKeyReachesTheGameAndTheBackKeyClosesIt) {
    auto* input = world.module<InputModule>();
    const int w = input::keyIndex("W"), back = input::keyIndex("Escape");
    // Held down without a release, so that the key is still down when the video starts.
    input::inject::keyDown("W");  // walking when the ad comes up
    frame();
    ASSERT_TRUE(input->key(w));
    video::initialize("app", false);
    frame();
    video::show();
    frame();
    ASSERT_TRUE(fullScreen());
    // No key release was injected; the ad's arrival alone ends the key for the game.
    EXPECT_FALSE(input->key(w)) << "the held key is let go";
    input::inject::tapKey("Space");
    frame();
    EXPECT_FALSE(input->keyDown(input::keyIndex("Space")));
    // Too early for either skip or close, so the key does nothing, but it is still withheld from
    // the game.
    input::inject::tapKey("Escape");
    frame();
    EXPECT_TRUE(fullScreen()) << "a video that may not be closed yet stays";
    EXPECT_FALSE(input->keyDown(back)) << "and the game does not see the key";
    // Runs the full length, after which the video may be closed.
    play(ads->settings().videoSeconds);
    input::inject::tapKey("Escape");
    frame();
    EXPECT_FALSE(fullScreen()) << "the back key closes a video that has ended";
    // The press that closes the ad is used up by it; otherwise one press would close the ad and
    // also act in the game.
    EXPECT_FALSE(input->keyDown(back));
    input::inject::tapKey("Escape");
    frame();
    EXPECT_TRUE(input->keyDown(back)) << "the next key reaches the game";
}

TEST_F(AdTaps, ABannerTakesTheTapsOnItAndNoneBeside) {
    auto banner = display::createBanner("unit", display::kBanner, AdPosition::BottomLeft);
    display::loadBanner(banner, {});
    frame();
    ASSERT_EQ(ads->onScreen().banners.size(), 1u);
    const Rect r = ads->onScreen().banners[0].rect;  // over the button's lower part
    // The banner starts at y 620 and the button ends at 660, so 630 lies on both and the banner
    // wins; 610 lies on the button alone.
    tap({kButton.x, r.y + 10});
    EXPECT_EQ(clicks, 0);
    tap({kButton.x, r.y - 10});
    EXPECT_EQ(clicks, 1);
    display::hideBanner(banner);
    frame();
    // The same point as the first tap, now reaching the button since nothing covers it.
    tap({kButton.x, r.y + 10});
    EXPECT_EQ(clicks, 2) << "a hidden banner takes nothing";
}

}  // namespace
}  // namespace engine::ads::test

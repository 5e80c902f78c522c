// The scenes' banners as drawn in a window (run under Xvfb): each where its size and place put
// it, an out-of-range place at the top centre, and none where the scene shows no banner.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ads_analytics/display_network_ads.h"
#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "tests/support/temp_folder.h"

namespace {

using AdsPackage::DisplayNetworkAds;
using Rgb = std::array<int, 3>;

constexpr Rgb kDisplayBlue{41, 107, 219}, kBackground{0, 0, 0};

// Each channel may differ by up to 4, which leaves room for rounding in drawing: against a red of
// 41, 45 still matches and 46 does not.
bool near(Rgb a, Rgb b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 4) return false;
    return true;
}

struct BannerCase {
    const char* why;
    bool show;
    int size, position;
    float width, height;  ///< Expected, in dp; 0: no banner.
    bool top;
};

TEST(BannerRender, EachSceneBannerIsDrawnAtItsSizeAndPlace) {
    auto window = engine::Window::open({.title = "banners", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    // A size outside the enum falls back to the standard banner and a place outside it to the top
    // centre. Size 9 at place 0 therefore expects 320 by 50 at the top.
    const BannerCase cases[] = {
        {"the standard banner at the bottom centre", true, 0, 3, 320, 50, false},
        {"an out-of-range place: the top centre", true, 0, 7, 320, 50, true},
        {"the full-size banner", true, 1, 3, 468, 60, false},
        {"an out-of-range size: the standard banner", true, 9, 0, 320, 50, true},
        {"a scene that shows no banner", false, 0, 3, 0, 0, false},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder and world for each row keep one banner from showing in the next. The folder
        // is declared first so that it outlives the world using it.
        TempFolder data;
        engine::platform::setDataFolder(data.path());
        engine::World world(engine::WorldOptions{.headless = false});
        addEngineModules(world, AppOptions{}, window.get());
        // The black camera background gives the points outside the banner a known colour to
        // compare with.
        engine::createObject("Main Camera").addComponent<engine::Camera>().backgroundColor = {0, 0,
                                                                                              0, 1};
        auto& ads = engine::createObject("Banner Ads").addComponent<DisplayNetworkAds>();
        // These fields must be set before the first frame, when the component starts and reads
        // them to make its banner.
        ads.showBannerInCurrentScene = c.show;
        ads.bannerSize = DisplayNetworkAds::BannerSize(c.size);
        ads.bannerPosition = DisplayNetworkAds::BannerPosition(c.position);
        // The banner needs time to load before it can be drawn, so frames are run until 1.5 s have
        // passed on the unscaled clock.
        while (engine::time::unscaledTime() < 1.5)
            world.frame(1.0f / 60);
        auto& renderer = *world.module<engine::Renderer>();
        renderer.drawFrame();

        const int w = engine::screen::width(), h = engine::screen::height();
        // One dp is the shorter window side divided by 360. In a window of 1280 by 720 it is 2
        // pixels, so the standard banner is 640 by 100 pixels and reaches from x 320 to x 960.
        const float dp = float(std::min(w, h)) / 360;
        auto pixel = [&](float x, float y) {
            std::vector<uint8_t> rgba;
            renderer.readPixels(int(x), int(y), 1, 1, rgba);
            return Rgb{rgba[0], rgba[1], rgba[2]};
        };
        if (c.width == 0) {
            EXPECT_FALSE(ads.bannerView) << "no banner view is made";
            // The point lies ten pixels above the bottom centre, where a banner at this row's
            // place would have been drawn.
            EXPECT_TRUE(near(pixel(w / 2.f, h - 10.f), kBackground));
            continue;
        }
        // Just inside the expected corners the banner's colour, just outside the background.
        const float left = w / 2.f - c.width * dp / 2, right = w / 2.f + c.width * dp / 2;
        // Sample points lie three pixels to either side of an edge, clear of its rounding, with y
        // counted from the top. For a 100 pixel banner at the bottom of a 720 pixel window the far
        // edge is at 620, so 623 must be blue and 617 background.
        const float nearEdge = c.top ? 3.f : h - 3.f;
        const float farEdge = c.top ? c.height * dp : h - c.height * dp;
        const float inside = c.top ? farEdge - 3 : farEdge + 3;
        const float outside = c.top ? farEdge + 3 : farEdge - 3;
        EXPECT_TRUE(near(pixel(right - 3, nearEdge), kDisplayBlue));
        EXPECT_TRUE(near(pixel(right - 3, inside), kDisplayBlue));
        EXPECT_TRUE(near(pixel(right + 3, nearEdge), kBackground));
        EXPECT_TRUE(near(pixel(left - 3, nearEdge), kBackground));
        EXPECT_TRUE(near(pixel(right - 3, outside), kBackground));
    }
}

}  // namespace

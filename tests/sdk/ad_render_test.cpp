// The ads as drawn in a window (run under Xvfb): over every canvas of the game. The frames are
// also written to build/ad_screens/ to look at.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/sdk/ad_networks.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "tests/support/temp_folder.h"

namespace engine::ads {
namespace {

using Rgb = std::array<int, 3>;

// Reads a single pixel of the last drawn frame and drops its alpha. Fractions of a pixel are cut
// off, so the points are chosen a little inside or outside an edge.
Rgb pixelAt(const Renderer& renderer, Vec2 at) {
    std::vector<uint8_t> rgba;
    renderer.readPixels(int(at.x), int(at.y), 1, 1, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Allows 4 steps per channel for rounding in blending and colour conversion. For example 251 still
// matches 255, but 250 does not.
bool near(Rgb a, Rgb b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 4) return false;
    return true;
}

// Every channel must be low: a bright red with no green or blue in it does not count as dark.
bool dark(Rgb c) {
    return c[0] < 40 && c[1] < 40 && c[2] < 40;
}

// The flat fills looked for in the frame; red is the game's cover, the others belong to the ads.
constexpr Rgb kRed{255, 0, 0}, kDisplayBlue{41, 107, 219}, kBadgeYellow{255, 199, 51},
    kVideoPurple{143, 64, 199}, kWhite{255, 255, 255};

TEST(AdRender, ABannerAndAFullScreenAdAreDrawnOverTheGame) {
    // Declared before the world, so it is destroyed after it: the renderer holds a plain pointer
    // to this window.
    auto window = Window::open({.title = "ads", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    TempFolder data;
    platform::setDataFolder(data.path());
    World world(WorldOptions{.headless = false});
    // Input, ads, UI, then the renderer: the ads get input before the UI does.
    world.addModule(std::make_unique<InputModule>());
    AdNetworks& ads = world.addModule(std::make_unique<AdNetworks>());
    world.addModule(std::make_unique<UiModule>());
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(window.get()));
    NetworkSettings settings;
    // No delay and full fill, so each load answers in the next frame. The fallback network keeps
    // its defaults because it is not used here.
    settings.display = settings.video = {0, 1};
    // Zero is allowed and makes the skip button available from the start.
    settings.skipAfterSeconds = 0;
    std::string error;
    ASSERT_TRUE(ads.setSettings(settings, error)) << error;

    // The game: a canvas covered in red.
    createObject("Main Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    Object& canvas = createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.addComponent<Canvas>();
    Object& cover = createObject("Cover", &canvas);
    RectTransform& rect = cover.addComponent<RectTransform>();
    // Anchors in opposite corners stretch the cover over the canvas, so a pixel no ad touches is
    // red.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    cover.addComponent<Image>().color = {1, 0, 0, 1};

    const std::filesystem::path shots = SHOPKEEP_BINARY_DIR "/ad_screens";
    std::filesystem::create_directories(shots);
    // The frame must come before the draw, so that loads and shows take effect in the picture.
    // Later pixel reads see the picture drawn here until the next call.
    auto drawn = [&](const char* name) {
        world.frame(1.0f / 60);
        renderer.drawFrame();
        renderer.capture((shots / name).string(), 1);
    };

    auto banner = display::createBanner("BANNER-ID", display::kBanner, display::AdPosition::Bottom);
    display::loadBanner(banner, {});
    drawn("banner.png");
    ASSERT_EQ(ads.onScreen().banners.size(), 1u);
    const Rect b = ads.onScreen().banners[0].rect;  // 640 x 100 at the bottom centre
    // The samples lie near edges, away from text. With the banner at 320, 620 this one is at 956,
    // 624, and the two red ones are at 316, 624 and 640, 616.
    EXPECT_TRUE(near(pixelAt(renderer, {b.x + b.width - 4, b.y + 4}), kDisplayBlue));
    EXPECT_TRUE(near(pixelAt(renderer, {b.x + 14, b.y + b.height / 2}), kBadgeYellow));
    EXPECT_TRUE(near(pixelAt(renderer, {b.x - 4, b.y + 4}), kRed)) << "the game beside it";
    EXPECT_TRUE(near(pixelAt(renderer, {b.center().x, b.y - 4}), kRed)) << "and above it";

    auto interstitial = display::createInterstitial("INTERSTITIAL-ID");
    display::loadInterstitial(interstitial, {});
    // Lets the load answer first; showing an interstitial that is not loaded yet would put nothing
    // up.
    world.frame(1.0f / 60);
    display::showInterstitial(interstitial);
    drawn("interstitial.png");
    // Computed for the same size as the canvas, so its rectangles can be used directly as places
    // in the frame.
    const FullScreenLayout l = fullScreenLayout({1280, 720});
    // Lies left of the card, where the red cover was fully bright before the ad.
    EXPECT_TRUE(dark(pixelAt(renderer, {10, 360}))) << "the game darkened";
    EXPECT_TRUE(dark(pixelAt(renderer, {b.center().x, b.y + b.height - 4}))) << "the banner too";
    EXPECT_TRUE(near(pixelAt(renderer, {l.card.x + 4, l.card.center().y}), kDisplayBlue));
    // Two pixels in from the badge's left edge, which keeps the sample off its label.
    EXPECT_TRUE(
        near(pixelAt(renderer, l.badge.center() - Vec2{l.badge.width / 2 - 2, 0}), kBadgeYellow));
    EXPECT_TRUE(near(pixelAt(renderer, {l.close.x + 1, l.close.center().y}), kWhite))
        << "the close button's edge";

    // Closed with a finger, then a video that may be skipped, 40 % through.
    input::inject::pointerDown(0, l.close.center());
    // A frame between down and up, so that the press and the release arrive as separate steps.
    world.frame(1.0f / 60);
    input::inject::pointerUp(0, l.close.center());
    world.frame(1.0f / 60);
    ASSERT_FALSE(ads.onScreen().fullScreen);
    video::initialize("APP-ID", false);
    world.frame(1.0f / 60);
    video::show();
    // 359 frames here and one in drawn make 6 s, which is 40 % of a 15 s video.
    for (int i = 0; i < 359; ++i)
        world.frame(1.0f / 60);
    drawn("video.png");
    EXPECT_TRUE(near(pixelAt(renderer, {l.card.x + 4, l.card.center().y}), kVideoPurple));
    // At 30 % and 50 % of the bar, the two samples lie on either side of the 40 % reached, so a
    // bar that is empty or full fails one of them.
    const Vec2 barDone{l.progress.x + l.progress.width * 0.3f, l.progress.center().y};
    const Vec2 barToGo{l.progress.x + l.progress.width * 0.5f, l.progress.center().y};
    EXPECT_TRUE(near(pixelAt(renderer, barDone), kBadgeYellow));
    EXPECT_FALSE(near(pixelAt(renderer, barToGo), kBadgeYellow));
    EXPECT_TRUE(near(pixelAt(renderer, {l.skip.x + 1, l.skip.center().y}), kWhite));
}

}  // namespace
}  // namespace engine::ads

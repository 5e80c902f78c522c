#pragma once
// A tiny headless world with the ad networks between input and the UI, as the app orders them,
// a fresh data folder for the ad log, and a finger to tap with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/ad_networks.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/ad_sdk.h"
#include "engine_interface/screen.h"
#include "tests/support/temp_folder.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace engine

namespace engine::ads::test {

inline constexpr float kFrame = 1 / 60.f;

class AdTest : public ::testing::Test {
protected:
    AdTest() {
        platform::setDataFolder(folder.path());
        screen::setSize(1280, 720);
        world.addModule(std::make_unique<InputModule>());
        ads = &world.addModule(std::make_unique<AdNetworks>());
        ui = &world.addModule(std::make_unique<UiModule>());
        use({});  // whatever the asset says
    }
    ~AdTest() override { screen::setSize(1280, 720); }

    void use(const NetworkSettings& settings) {
        std::string error;
        EXPECT_TRUE(ads->setSettings(settings, error)) << error;
    }
    /// Every network answering after `delay` seconds with fill rate `fill`.
    static NetworkSettings every(float delay, float fill) {
        NetworkSettings s;
        s.display = s.video = s.fallback = {delay, fill};
        return s;
    }

    void frame() { world.frame(kFrame); }
    void play(double seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i)
            frame();
    }
    /// A finger down and up at a screen point, over two frames.
    void tap(Vec2 at) {
        input::inject::pointerDown(0, at);
        frame();
        input::inject::pointerUp(0, at);
        frame();
    }
    std::optional<ShownFullScreen> fullScreen() const { return ads->onScreen().fullScreen; }
    /// Taps the full-screen ad's close or skip button; false when it is not on screen.
    bool press(Rect ShownFullScreen::*button) {
        auto shown = fullScreen();
        if (!shown || ((*shown).*button).width <= 0) return false;
        tap(((*shown).*button).center());
        return true;
    }
    /// The labels of the ad log's lines ("network:kind=outcome") since the last call.
    std::vector<std::string> logged() {
        std::vector<std::string> labels;
        auto all = recordedAds();
        for (size_t i = seen_; i < all.size(); ++i)
            labels.push_back(all[i].label());
        seen_ = all.size();
        return labels;
    }

    TempFolder folder;
    World world;
    AdNetworks* ads = nullptr;
    UiModule* ui = nullptr;

private:
    size_t seen_ = 0;
};

}  // namespace engine::ads::test

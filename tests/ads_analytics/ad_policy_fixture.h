#pragma once
// The ad policy and the networks' adapters on the app's world, with our ad networks scripted:
// each network fills every load after a set delay, or none. The fixture scene (data/scenes/
// ads.json) holds the ad object as the start-up scene makes it, a scene banner and a button
// under it all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/ads_handler.h"
#include "ads_analytics/display_network_interstitial.h"
#include "ads_analytics/fallback_network_ads.h"
#include "engine/input/input_injection.h"
#include "engine/sdk/ad_networks.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/support/app_world.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace ads_test {

using engine::ads::LoadSettings;

inline constexpr LoadSettings kFills{.loadDelay = 1, .fillRate = 1};
inline constexpr LoadSettings kFails{.loadDelay = 1, .fillRate = 0};

class AdPolicy : public ::testing::Test {
protected:
    AdPolicy() { open(); }
    ~AdPolicy() override { AdMoments::rewardedVideoCompletionEvent.reset(); }

    /// A fresh world and store, the networks scripted as given, the fixture scene loaded.
    void open(LoadSettings display = kFills, LoadSettings video = kFills,
              LoadSettings fallback = kFills, const std::string& scene = "ads") {
        world_.reset();
        folder_ = std::make_unique<TempFolder>();
        world_ = makeAppWorld(folder_->path(), SHOPKEEP_TEST_DATA);
        AdMoments::rewardedVideoCompletionEvent.reset();
        engine::ads::NetworkSettings s = networks().settings();
        s.display = display;
        s.video = video;
        s.fallback = fallback;
        std::string error;
        EXPECT_TRUE(networks().setSettings(s, error)) << error;
        EXPECT_TRUE(world_->loadSceneNow(scene)) << scene;
        frame();
        logged_ = 0;
    }

    /// Replaces the scene now, as a scene change does at a frame's end.
    bool loadScene(const std::string& scene) { return world_->loadSceneNow(scene); }

    engine::ads::AdNetworks& networks() { return *world_->module<engine::ads::AdNetworks>(); }
    AdsPackage::AdsHandler& policy() {
        return *static_cast<AdsPackage::AdsHandler*>(AdMoments::Instance.get());
    }

    void frame() { world_->frame(kTestFrameSeconds); }
    /// Steps `seconds` of real time, whatever the time scale.
    void realSeconds(double seconds) {
        const double until = engine::time::unscaledTime() + seconds;
        while (engine::time::unscaledTime() < until - 1e-6)
            frame();
    }

    /// The full-screen ad on screen as "network:unit", or "" when none is.
    std::string fullScreen() {
        const auto shown = networks().onScreen().fullScreen;
        if (!shown) return "";
        return std::string(engine::ads::networkName(shown->network)) + ":" + shown->unit;
    }
    /// A finger down and up at the middle of `rect`, as a player taps.
    void tap(engine::Rect rect) {
        const engine::Vec2 at = rect.center();
        engine::input::inject::pointerDown(0, at);
        frame();
        engine::input::inject::pointerUp(0, at);
        frame();
    }
    /// Taps the shown ad's close button.
    void closeAd() {
        const auto shown = networks().onScreen().fullScreen;
        ASSERT_TRUE(shown) << "no ad to close";
        tap(shown->close);
        frame();
    }
    /// Waits for the shown video's end, then closes it.
    void watchToTheEnd() {
        realSeconds(networks().settings().videoSeconds + 0.1);
        closeAd();
    }
    /// The networks' log lines since the last call, as "network:kind[=outcome]".
    std::vector<std::string> adLog() {
        const auto all = engine::ads::recordedAds();
        std::vector<std::string> since;
        for (size_t i = logged_; i < all.size(); ++i)
            since.push_back(all[i].label());
        logged_ = all.size();
        return since;
    }

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<engine::World> world_;
    size_t logged_ = 0;
};

}  // namespace ads_test

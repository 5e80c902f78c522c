#pragma once
// Our three ad networks behind engine_interface/ad_sdk.h, one set per world (a run of the game):
// their loads, answered after the set delay of real time with the set fill rate; the one
// full-screen ad at a time; and their frame work, which runs before the UI builds its draw
// list: answers that are due, taps on the ad's buttons, and the ads drawn on the UI's overlay
// over every canvas. While a full-screen ad is up the overlay is modal: no pointer reaches the
// game. Headless runs keep the same state and take the same taps; nothing is drawn.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/sdk/ad_layout.h"
#include "engine/sdk/ad_log.h"
#include "engine/sdk/ad_network_settings.h"
#include "engine/sdk/display_network.h"
#include "engine/sdk/fallback_network.h"
#include "engine/sdk/video_network.h"

namespace engine {
class UiModule;
}

namespace engine::ads {

/// A banner on screen, in pixels from the top left.
struct ShownBanner {
    uint32_t id;
    std::string unitId;
    Rect rect;
};

/// The full-screen ad on screen. Its buttons are as last drawn, where a tap in the next frame
/// finds them; a button's rectangle is empty while it is not drawn.
struct ShownFullScreen {
    Network network;
    std::string format;  ///< "interstitial" or "video"
    std::string unit;    ///< The unit id, placement or location.
    float progress = 0;  ///< A video's, 0..1; 0 for interstitials.
    Rect close, skip;
};

struct OnScreen {
    std::vector<ShownBanner> banners;
    std::optional<ShownFullScreen> fullScreen;
};

class AdNetworks : public Module {
public:
    void beginFrame() override;  ///< A full-screen ad takes the keys; the back key closes it.
    void afterLateUpdate(float dt) override;

    /// The settings in use: the asset "Ad Networks" until changed.
    const NetworkSettings& settings();
    /// Changes the settings from now on (loads under way keep their answer time); false with
    /// the reason, and nothing changed, when a value is out of range.
    bool setSettings(const NetworkSettings& settings, std::string& error);
    /// What is on screen (also when headless).
    OnScreen onScreen() const;

    DisplayNetwork display{*this};
    VideoNetwork video{*this};
    FallbackNetwork fallback{*this};

    // ---- For the networks

    /// A full-screen ad as shown.
    struct FullScreenAd {
        Network network;
        std::string unit;      ///< The unit id, placement or location.
        std::string unitLine;  ///< The unit as the card names it.
        bool video = false, skippable = false;
        float length = 0, skipAfter = 0;  ///< A video's, from the settings when shown.
        double shownAt = 0;
    };
    bool fullScreenUp() const { return fullScreen_.has_value(); }
    void showFullScreen(FullScreenAd ad);
    double now() const;               ///< The world's real time.
    bool due(double realTime) const;  ///< That time has come (to a frame sum's rounding).
    /// When a load asked for now is answered, and whether it fills (the random draw).
    double answerTime(Network network);
    bool fills(Network network);
    /// Calls `call` in the next frame, never inside the call that asks for it.
    void nextFrame(std::function<void()> call);

private:
    struct Later {
        long afterFrame;
        std::function<void()> call;
    };
    const LoadSettings& loadSettings(Network network);
    void runDue();
    void takeTaps(const UiModule& ui);
    void close(bool skipped);
    void draw(UiModule& ui);
    bool closeShown() const;
    bool skipShown() const;
    float progress() const;

    std::optional<NetworkSettings> settings_;
    std::optional<FullScreenAd> fullScreen_;
    std::vector<Later> later_, due_;
    Rect drawnClose_, drawnSkip_;  ///< As drawn last frame; empty when not drawn.
};

}  // namespace engine::ads

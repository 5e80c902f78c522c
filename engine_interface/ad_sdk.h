#pragma once
// The three ad networks as the game sees them: a display network (banners and interstitials),
// a video network (skippable and rewarded videos) and a fallback network (interstitials only).
// A phone build binds these calls to the networks' own SDKs; ours are stand-ins that behave the
// same on screen: an ad that has not loaded cannot be shown, full-screen ads are drawn over
// everything and take every tap until closed, and everything runs in real time whatever the
// game's time scale. Each network appends what it does (requests, loads, shows, closes, skips,
// results) as JSON lines to ads.jsonl in the data folder, as an SDK's debug log would.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class Component;
}

namespace engine::ads {

// ---- Display network: banners and interstitials --------------------------------------------

namespace display {

/// Starts the network (again, if it has started); `onInitialized` is called once it is ready,
/// in a later frame, never inside this call. Loads need no start.
void initialize(std::function<void()> onInitialized);

/// The targeting of a load; the game always sends the default one.
struct AdRequest {};

/// A banner's size in the network's units (density-independent pixels, scaled to the screen).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr int kFullWidth = -1;  ///< As wide as the screen, the height the network's.
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kBanner{320, 50};     ///< The standard banner.
inline constexpr AdSize kIABBanner{468, 60};  ///< The industry's full-size banner.
inline constexpr AdSize kSmartBanner{AdSize::kFullWidth, 0};

enum class AdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

/// A banner view the network owns; the default handle refers to none.
struct BannerView {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A view of no size (other than kFullWidth) or at no position is refused: the empty handle,
/// logged. Calls with a handle the network did not give are logged and do nothing.
BannerView createBanner(std::string_view unitId, AdSize size, AdPosition position);
/// Loads the banner; once loaded it shows itself until hidden.
void loadBanner(BannerView banner, const AdRequest& request);
void hideBanner(BannerView banner);

/// An interstitial the network owns; the default handle refers to none.
struct Interstitial {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

Interstitial createInterstitial(std::string_view unitId);
/// Calls `onClosed` each time the user closes this interstitial after it was shown, for as long
/// as `owner` lives.
void onClosed(Interstitial interstitial, const Component& owner, std::function<void()> onClosed);
/// Asks for an ad; one whose load failed, or that was shown, loads again when asked again.
void loadInterstitial(Interstitial interstitial, const AdRequest& request);
/// True only when the interstitial has loaded and can be shown now.
bool isLoaded(Interstitial interstitial);
/// Shows a loaded interstitial over everything until the user closes it; otherwise nothing.
void showInterstitial(Interstitial interstitial);

}  // namespace display

// ---- Video network: skippable and rewarded videos ------------------------------------------

namespace video {

/// The placement a plain show uses; the user may skip its videos. Other placements
/// ("rewardedVideo") cannot be skipped.
inline constexpr std::string_view kDefaultPlacement = "video";

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    /// Called with exactly one result for the video shown with these options: when the user
    /// closes it, or Failed in the next frame when no video could be shown.
    std::function<void(ShowResult)> resultCallback;
};

/// Starts the network, which then keeps a video loaded: again after each one shown and after
/// each failed load.
void initialize(std::string_view appId, bool testMode);
/// True only when a video of the default placement can be shown now.
bool isReady();
void show();  ///< The default placement.
void show(std::string_view placement);
void show(std::string_view placement, const ShowOptions& options);

}  // namespace video

// ---- Fallback network: interstitials cached at named locations -----------------------------

namespace fallback {

inline constexpr std::string_view kDefaultLocation = "Default";
inline constexpr std::string_view kStartupLocation = "Startup";

/// Asks for an interstitial to be cached at `location`; after one is shown there, the network
/// caches the next by itself.
void cacheInterstitial(std::string_view location);
/// True only when an interstitial is cached at `location` and can be shown now.
bool hasInterstitial(std::string_view location);
/// Shows the interstitial cached at `location` until the user closes it; otherwise nothing.
void showInterstitial(std::string_view location);

}  // namespace fallback

}  // namespace engine::ads

#pragma once
// The display network: banners that show themselves once loaded, and interstitials that are
// loaded, shown over everything once and closed by the user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/ad_sdk.h"
#include "engine_interface/ref.h"

namespace engine::ads {

class AdNetworks;

class DisplayNetwork {
public:
    explicit DisplayNetwork(AdNetworks& ads) : ads_(ads) {}

    struct Banner {
        uint32_t id;
        std::string unitId;
        display::AdSize size;
        display::AdPosition position;
        enum class State { Created, Loading, Loaded, Failed } state = State::Created;
        bool hidden = false;
        double answerAt = 0;  ///< Real time of a loading banner's answer.
        std::string caption;  ///< Drawn on it.
        bool shown() const { return state == State::Loaded && !hidden; }
    };

    void initialize(std::function<void()> onInitialized);
    display::BannerView createBanner(std::string_view unitId, display::AdSize size,
                                     display::AdPosition position);
    void loadBanner(display::BannerView banner);
    void hideBanner(display::BannerView banner);
    display::Interstitial createInterstitial(std::string_view unitId);
    void onClosed(display::Interstitial interstitial, const Component& owner,
                  std::function<void()> onClosed);
    void loadInterstitial(display::Interstitial interstitial);
    bool isLoaded(display::Interstitial interstitial) const;
    void showInterstitial(display::Interstitial interstitial);

    /// Answers the loads whose time has come.
    void advance();
    /// The user closed the interstitial on screen: its closed handlers whose owners live run.
    void closed();
    const std::vector<Banner>& banners() const { return banners_; }

private:
    struct Handler {
        Ref<const Component> owner;
        std::function<void()> call;
    };
    struct InterstitialAd {
        uint32_t id;
        std::string unitId;
        enum class State {
            Created,
            Loading,
            Loaded,
            Failed,
            Showing,
            Spent
        } state = State::Created;
        double answerAt = 0;
        std::vector<Handler> handlers;
    };

    Banner* banner(display::BannerView view, const char* operation);
    InterstitialAd* interstitial(display::Interstitial handle, const char* operation);
    const InterstitialAd* find(display::Interstitial handle) const;

    AdNetworks& ads_;
    std::vector<Banner> banners_;
    std::vector<InterstitialAd> interstitials_;
};

}  // namespace engine::ads

#pragma once
// The display network's banner of the scene it sits in (one per scene that wants one), and an
// interstitial of its own that the ad policy does not use.
#include <string>

#include "engine_interface/ad_sdk.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

namespace AdsPackage {

class DisplayNetworkAds : public engine::Component {
public:
    static constexpr const char* kTypeName = "DisplayNetworkAds";
    static constexpr float kBannerDelay = 0.3f;  ///< Real seconds from start to the banner.

    enum class BannerSize { Banner = 0, IAPBanner = 1, SmartBanner = 2 };
    enum class BannerPosition {
        TopCenter = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomCenter = 3,
        BottomLeft = 4,
        BottomRight = 5
    };

    static inline engine::Ref<DisplayNetworkAds> Instance;  ///< The one that woke last.
    engine::ads::display::BannerView bannerView;            ///< Made by the last ShowBanner.
    engine::ads::display::Interstitial interstitial;  ///< Made by the last requestAdInterstitial.
    std::string bannerId;                             ///< Copied from the ad settings at start.
    std::string insterstitialId;                      ///< Copied from the ad settings at start.
    bool showBannerInCurrentScene = false;
    BannerSize bannerSize = BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::TopCenter;

    void ShowBanner();
    void RemoveBanner();
    /// The network's size for `bannerSize`; a value that is no member is the standard banner.
    engine::ads::display::AdSize getBannerSize() const;
    /// The network's position for `bannerPosition`; a value that is no member is the top.
    engine::ads::display::AdPosition getBannerPosition() const;
    void requestAdInterstitial();
    void ShowInsterstitial();
    bool isInterstitialLoaded() const;

    void awake();
    void start();
    void onDisable();
    static void reflect(engine::Reflect<DisplayNetworkAds>& r);

private:
    engine::Routine initDisplayNetwork(float delay);
};

}  // namespace AdsPackage

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::DisplayNetworkAds::BannerSize>() {
    static const auto& e = engine::makeEnum("DisplayNetworkAds.BannerSize",
                                            {{"Banner", 0}, {"IAPBanner", 1}, {"SmartBanner", 2}});
    return e;
}

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::DisplayNetworkAds::BannerPosition>() {
    static const auto& e =
        engine::makeEnum("DisplayNetworkAds.BannerPosition", {{"TopCenter", 0},
                                                              {"TopLeft", 1},
                                                              {"TopRight", 2},
                                                              {"BottomCenter", 3},
                                                              {"BottomLeft", 4},
                                                              {"BottomRight", 5}});
    return e;
}

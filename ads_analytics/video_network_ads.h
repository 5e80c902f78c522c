#pragma once
// The video network: skippable videos (its default placement), forced videos and rewarded
// videos (the "rewardedVideo" placement, which cannot be skipped). Its operations are
// class-wide: the ad policy calls them without an instance.
#include <string>

#include "engine_interface/ad_sdk.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class VideoNetworkAds : public engine::Component {
public:
    static constexpr const char* kTypeName = "VideoNetworkAds";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    std::string networkGameId;  ///< The app id handed to the network at start.
    /// Period of the rewarded/forced alternation; never changed after it is set here.
    static inline int rewardedAdAlternationCount = 2;
    /// Calls of showRewardedAndSimpleVideoAd so far in the run; never reset.
    static inline int currentShowAdCount = 0;

    static bool isAdAvailable();
    /// A skippable video of the default placement, or a forced one that cannot be skipped and
    /// pays nothing; nothing when no video is ready.
    static void showVideoAd(bool isSkipable);
    /// A rewarded video whose result comes to videoAdCallBack; nothing when none is ready.
    static void showNetworkRewardedVideoAd();
    static void videoAdCallBack(engine::ads::video::ShowResult result);
    /// The options a rewarded video is shown with: its result reaches videoAdCallBack once,
    /// even from a network that reports it again.
    static engine::ads::video::ShowOptions rewardedShowOptions();
    /// Rewarded and forced videos in turn, for buttons wired in scene data.
    static void showRewardedAndSimpleVideoAd();

    void start();
    static void reflect(engine::Reflect<VideoNetworkAds>& r);
};

}  // namespace AdsPackage

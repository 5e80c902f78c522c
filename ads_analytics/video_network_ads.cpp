/*
 * Starts the video network with the app id from the settings and plays skippable, forced or
 * rewarded videos through static calls. Only the rewarded path passes show options; their callback
 * leads to videoAdCallBack, which raises the completion event for a finished video.
 */
#include "ads_analytics/video_network_ads.h"

#include <memory>
#include <utility>

#include "ads_analytics/ads_handler.h"
#include "ads_analytics/ads_settings.h"
#include "engine_interface/log.h"

namespace AdsPackage {

namespace video = engine::ads::video;

void VideoNetworkAds::start() {
    networkGameId = AdsSettings::getVideoNetworkAppId();
    video::initialize(networkGameId, false);
}

bool VideoNetworkAds::isAdAvailable() {
    return video::isReady();
}

void VideoNetworkAds::showVideoAd(bool isSkipable) {
    if (!video::isReady()) return;
    // The forced video borrows the rewarded placement but passes no options, so its result does
    // not reach videoAdCallBack.
    if (isSkipable)
        video::show();
    else
        video::show(kRewardedPlacement);
}

void VideoNetworkAds::showNetworkRewardedVideoAd() {
    if (!video::isReady()) return;
    video::show(kRewardedPlacement, rewardedShowOptions());
}

video::ShowOptions VideoNetworkAds::rewardedShowOptions() {
    // Shared by the copies a network may make of the callback.
    auto answered = std::make_shared<bool>(false);
    return {.resultCallback = [answered](video::ShowResult result) {
        // exchange sets the flag and returns its old value: the first result reads false and goes
        // on, a repeated one reads true and stops here.
        if (std::exchange(*answered, true)) return;
        videoAdCallBack(result);
    }};
}

void VideoNetworkAds::videoAdCallBack(video::ShowResult result) {
    switch (result) {
        case video::ShowResult::Failed:
            engine::log::write(engine::log::Level::Info, "ad failed");
            break;
        case video::ShowResult::Skipped:
            engine::log::write(engine::log::Level::Info, "ad skipped");
            break;
        case video::ShowResult::Finished:
            // With no event set, a finished video is only logged.
            if (AdsHandler::rewardedVideoCompletionEvent)
                AdsHandler::rewardedVideoCompletionEvent->raise();
            engine::log::write(engine::log::Level::Info, "Ad Finished");
            break;
    }
}

void VideoNetworkAds::showRewardedAndSimpleVideoAd() {
    // With a period of 2, counts 0, 2 and 4 ask for a rewarded video, 1 and 3 for a forced one.
    // The count also moves on when no video was ready.
    if (currentShowAdCount % rewardedAdAlternationCount != 0)
        showVideoAd(false);
    else
        showNetworkRewardedVideoAd();
    ++currentShowAdCount;
}

void VideoNetworkAds::reflect(engine::Reflect<VideoNetworkAds>& r) {
    using V = VideoNetworkAds;
    r.op<&V::showRewardedAndSimpleVideoAd>("showRewardedAndSimpleVideoAd")
        .op<&V::showNetworkRewardedVideoAd>("showNetworkRewardedVideoAd")
        .op<&V::showVideoAd>("showVideoAd");
}

}  // namespace AdsPackage

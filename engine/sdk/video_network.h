#pragma once
// The video network: once started it loads a video by itself, again after each one shown and
// after each failed load; a shown video runs its length in real time. The default placement
// may be skipped after a few seconds; other placements may not. Each show reports exactly one
// result to its callback.
#include <functional>
#include <string>
#include <string_view>

#include "engine_interface/ad_sdk.h"

namespace engine::ads {

class AdNetworks;

class VideoNetwork {
public:
    explicit VideoNetwork(AdNetworks& ads) : ads_(ads) {}

    void initialize(std::string_view appId, bool testMode);
    bool isReady() const;
    void show(std::string_view placement, const video::ShowOptions& options);

    /// Answers the load whose time has come.
    void advance();
    /// The user closed the video on screen, at its end or with the skip button.
    void closed(bool skipped);

private:
    enum class State { Off, Loading, Ready, Showing };
    void requestVideo();
    void logResult(std::string_view placement, video::ShowResult result,
                   std::string_view reason = {});

    AdNetworks& ads_;
    State state_ = State::Off;
    std::string appId_;
    double answerAt_ = 0;
    std::string placement_;  ///< Of the video on screen.
    std::function<void(video::ShowResult)> callback_;
};

}  // namespace engine::ads

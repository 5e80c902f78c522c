/*
 * Runs one video at a time through a cycle of states: loading, ready, showing and back to loading.
 * Initializing starts the first load, advance settles a load once its answer time has come, show
 * hands a ready video to AdNetworks, and closed reports the outcome and starts the next load.
 * These steps are also written to the ad log. The free functions at the end forward to the
 * instance inside the current world's AdNetworks module.
 */
#include "engine/sdk/video_network.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/sdk/ad_networks.h"

namespace engine::ads {

namespace {

// A network that fills nothing tries again at most once a second, not every frame.
constexpr double kMinRetrySeconds = 1;

const char* resultName(video::ShowResult result) {
    switch (result) {
        case video::ShowResult::Failed:
            return "failed";
        case video::ShowResult::Skipped:
            return "skipped";
        case video::ShowResult::Finished:
            return "finished";
    }
    return "?";
}

}  // namespace

void VideoNetwork::initialize(std::string_view appId, bool testMode) {
    appendToAdLog({.network = Network::Video,
                   .kind = "initialize",
                   .unitKey = "app",
                   .unit = appId,
                   .testMode = testMode});
    // A repeated call is logged above but goes no further: the first app id stays, and a load or
    // video in progress is not restarted.
    if (state_ != State::Off) return;
    appId_ = appId;
    requestVideo();
}

void VideoNetwork::requestVideo() {
    state_ = State::Loading;
    answerAt_ = ads_.answerTime(Network::Video);
    appendToAdLog({Network::Video, "request", "video", "app", appId_});
}

bool VideoNetwork::isReady() const {
    // A loaded video is held back while a full-screen ad is up, and becomes available again
    // without a new load.
    return state_ == State::Ready && !ads_.fullScreenUp();
}

void VideoNetwork::logResult(std::string_view placement, video::ShowResult result,
                             std::string_view reason) {
    appendToAdLog(
        {Network::Video, "result", "video", "placement", placement, resultName(result), reason});
}

void VideoNetwork::show(std::string_view placement, const video::ShowOptions& options) {
    if (!isReady()) {
        const char* reason = state_ == State::Off  ? "not initialized"
                             : ads_.fullScreenUp() ? "another ad is up"
                                                   : "no video loaded";
        logResult(placement, video::ShowResult::Failed, reason);
        // The failure is delivered through nextFrame, not from inside this call, so the lambda
        // takes its own copy of the callback. The state is left alone: a video that was loaded but
        // blocked by another ad stays loaded.
        if (auto callback = options.resultCallback)
            ads_.nextFrame([callback] { callback(video::ShowResult::Failed); });
        return;
    }
    state_ = State::Showing;
    placement_ = placement;
    callback_ = options.resultCallback;
    appendToAdLog({Network::Video, "show", "video", "placement", placement_});
    const NetworkSettings& s = ads_.settings();
    const bool skippable = placement == video::kDefaultPlacement;
    ads_.showFullScreen({.network = Network::Video,
                         .unit = placement_,
                         .unitLine = "placement " + placement_,
                         .video = true,
                         .skippable = skippable,
                         .length = s.videoSeconds,
                         .skipAfter = s.skipAfterSeconds,
                         .shownAt = ads_.now()});
}

void VideoNetwork::closed(bool skipped) {
    if (state_ != State::Showing) return;
    const auto result = skipped ? video::ShowResult::Skipped : video::ShowResult::Finished;
    appendToAdLog({Network::Video, skipped ? "skip" : "close", "video", "placement", placement_});
    logResult(placement_, result);
    // The callback is taken out and the next load started before it runs. If it calls show again,
    // that call finds the state Loading and fails with "no video loaded", and it cannot overwrite
    // a callback still in use.
    auto callback = std::exchange(callback_, nullptr);
    requestVideo();
    if (callback) callback(result);
}

void VideoNetwork::advance() {
    if (state_ != State::Loading || !ads_.due(answerAt_)) return;
    // A failed load stays in Loading with a later answer time, so this method tries it again. The
    // larger of the two times wins: at time 10, with an answer due at 10.2, the retry waits until
    // 11.
    const bool ok = ads_.fills(Network::Video);
    appendToAdLog({Network::Video, "load", "video", "app", appId_, ok ? "ok" : "failed"});
    if (ok)
        state_ = State::Ready;
    else
        answerAt_ = std::max(ads_.answerTime(Network::Video), ads_.now() + kMinRetrySeconds);
}

// [SECTION] the network's face (engine_interface/ad_sdk.h)

namespace video {

namespace {
// The module is added on first use, so these calls need a current world but no earlier setup.
VideoNetwork& network() {
    return World::current().moduleOrAdd<AdNetworks>().video;
}
}  // namespace

void initialize(std::string_view appId, bool testMode) {
    network().initialize(appId, testMode);
}
bool isReady() {
    return network().isReady();
}
void show() {
    network().show(kDefaultPlacement, {});
}
void show(std::string_view placement) {
    network().show(placement, {});
}
void show(std::string_view placement, const ShowOptions& options) {
    network().show(placement, options);
}

}  // namespace video
}  // namespace engine::ads

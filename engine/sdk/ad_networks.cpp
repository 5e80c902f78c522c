/*
 * Runs one world's ads frame by frame. beginFrame holds back the keys while a full-screen ad is
 * up; afterLateUpdate lets the three networks answer due loads, runs the calls put off by
 * nextFrame, then takes taps and draws. The networks come back here for the clock, the fill draw
 * and the one full-screen slot, and close tells the network that held the slot. The button
 * rectangles link two frames: draw stores them and takeTaps tests them in the next.
 */
#include "engine/sdk/ad_networks.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/input/keys.h"
#include "engine/sdk/ad_drawing.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/random.h"
#include "engine_interface/screen.h"

namespace engine::ads {

namespace {

// The phone's back key, which the desktop has on Escape.
int backKey() {
    static const int key = input::keyIndex("Escape");
    return key;
}

Vec2 screenSize() {
    return {float(screen::width()), float(screen::height())};
}

}  // namespace

// [SECTION] settings and loads

const NetworkSettings& AdNetworks::settings() {
    // Read on first use. A setSettings that succeeds before that fills settings_, and the asset is
    // then not read.
    if (!settings_) settings_ = NetworkSettings::load();
    return *settings_;
}

bool AdNetworks::setSettings(const NetworkSettings& s, std::string& error) {
    error = s.problem();
    if (!error.empty()) return false;
    settings_ = s;
    return true;
}

const LoadSettings& AdNetworks::loadSettings(Network network) {
    const NetworkSettings& s = settings();
    switch (network) {
        case Network::Display:
            return s.display;
        case Network::Video:
            return s.video;
        case Network::Fallback:
            return s.fallback;
    }
    return s.display;
}

double AdNetworks::now() const {
    return world().realTime();
}

bool AdNetworks::due(double realTime) const {
    // The slack absorbs rounding in summed frame times: an answer set for 3.0 is due at 2.9999995
    // instead of a frame later.
    return now() >= realTime - 1e-6;
}

double AdNetworks::answerTime(Network network) {
    // The delay is fixed when the load is asked for, while fills reads the rate when the answer
    // comes. A settings change in between affects the result but not the time.
    return now() + loadSettings(network).loadDelay;
}

bool AdNetworks::fills(Network network) {
    // Whole rates draw nothing, so that a script's random numbers do not depend on its ads.
    const float rate = loadSettings(network).fillRate;
    if (rate >= 1) return true;
    // At 0.3 a draw below 0.3 fills; at 0 the test stops before drawing.
    return rate > 0 && random::value() < rate;
}

void AdNetworks::nextFrame(std::function<void()> call) {
    later_.push_back({world().frameCount(), std::move(call)});
}

// [SECTION] the full-screen ad

void AdNetworks::showFullScreen(FullScreenAd ad) {
    // Overwrites the slot without telling a previous ad's network, so callers check fullScreenUp
    // first. Clearing the rectangles keeps a tap meant for an earlier ad's button from hitting
    // this one.
    fullScreen_ = std::move(ad);
    drawnClose_ = drawnSkip_ = Rect{};
}

float AdNetworks::progress() const {
    if (!fullScreen_ || !fullScreen_->video) return 0;
    return std::min(float(now() - fullScreen_->shownAt) / fullScreen_->length, 1.f);
}

bool AdNetworks::closeShown() const {
    return fullScreen_ && (!fullScreen_->video || due(fullScreen_->shownAt + fullScreen_->length));
}

bool AdNetworks::skipShown() const {
    // Skip gives way to close at the end: with a length of 15 and skipAfter of 5, skip shows from
    // 5 to 15 seconds and close from 15 on.
    return fullScreen_ && fullScreen_->skippable && !closeShown() &&
           due(fullScreen_->shownAt + fullScreen_->skipAfter);
}

void AdNetworks::close(bool skipped) {
    // Needs an ad in the slot. The network is copied out and the slot emptied before the network
    // hears of it, so that a closed handler finds fullScreenUp false and may show the next ad at
    // once.
    const Network network = fullScreen_->network;
    fullScreen_.reset();
    drawnClose_ = drawnSkip_ = Rect{};
    switch (network) {
        case Network::Display:
            display.closed();
            break;
        case Network::Video:
            video.closed(skipped);
            break;
        case Network::Fallback:
            fallback.closed();
            break;
    }
}

// [SECTION] the frame

// As on a phone, where the ad has the screen: the game gets no keys while it is up, and the back
// key closes it once it may be closed.
void AdNetworks::beginFrame() {
    if (!fullScreen_) return;
    InputModule* input = world().module<InputModule>();
    if (!input) return;
    if (input->keyDown(backKey()) && closeShown()) close(false);
    // Also runs in the frame where the back key closed the ad, so the game does not see that same
    // key press.
    input->withholdKeys();
}

void AdNetworks::afterLateUpdate(float) {
    display.advance();
    video.advance();
    fallback.advance();
    runDue();
    UiModule* ui = world().module<UiModule>();
    if (!ui) return;
    takeTaps(*ui);
    draw(*ui);
}

void AdNetworks::runDue() {
    if (later_.empty()) return;
    // Calls may ask for more calls: those wait for the frame after.
    const long frame = world().frameCount();
    due_.clear();
    for (size_t i = 0; i < later_.size();)
        if (later_[i].afterFrame < frame) {
            due_.push_back(std::move(later_[i]));
            // Erasing in place keeps the calls in the order they were asked for; i stays, as the
            // next entry has moved into its slot.
            later_.erase(later_.begin() + long(i));
        } else {
            ++i;
        }
    for (Later& l : due_)
        l.call();
    due_.clear();
}

void AdNetworks::takeTaps(const UiModule& ui) {
    if (!fullScreen_) return;
    // The buttons as the player saw them in the last frame.
    if (drawnClose_.width > 0 && ui.guiClicked(drawnClose_))
        close(false);
    else if (drawnSkip_.width > 0 && ui.guiClicked(drawnSkip_))
        close(true);
}

void AdNetworks::draw(UiModule& ui) {
    const Vec2 screen = screenSize();
    const float dp = pixelsPerDp(screen);
    for (const DisplayNetwork::Banner& b : display.banners())
        if (b.shown()) drawBanner(ui, bannerRect(b.size, b.position, screen), b.caption, dp);
    if (!fullScreen_) return;
    const FullScreenLayout layout = fullScreenLayout(screen);
    const bool closeNow = closeShown(), skipNow = skipShown();
    // The same two flags decide what is drawn and what is stored, so a button can be tapped just
    // when it was drawn.
    drawFullScreen(ui, layout,
                   {fullScreen_->network, fullScreen_->video, fullScreen_->unitLine, progress(),
                    closeNow, skipNow},
                   dp);
    drawnClose_ = closeNow ? layout.close : Rect{};
    drawnSkip_ = skipNow ? layout.skip : Rect{};
}

OnScreen AdNetworks::onScreen() const {
    OnScreen out;
    const Vec2 screen = screenSize();
    for (const DisplayNetwork::Banner& b : display.banners())
        if (b.shown())
            out.banners.push_back({b.id, b.unitId, bannerRect(b.size, b.position, screen)});
    if (fullScreen_)
        out.fullScreen =
            ShownFullScreen{fullScreen_->network, fullScreen_->video ? "video" : "interstitial",
                            fullScreen_->unit,    progress(),
                            drawnClose_,          drawnSkip_};
    return out;
}

}  // namespace engine::ads

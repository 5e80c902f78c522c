#pragma once
// How the ads look, drawn on the UI's overlay: a banner is a strip in the network's colour with
// its unit id; a full-screen ad darkens the whole screen under a card in its network's colour
// naming the network, the format and the unit, with a "Close" button once it may be closed and
// a "Skip" button once a skippable video may be skipped.
#include <string_view>

#include "engine/sdk/ad_layout.h"
#include "engine/sdk/ad_log.h"

namespace engine {
class UiModule;
}

namespace engine::ads {

void drawBanner(UiModule& ui, Rect rect, std::string_view caption, float pixelsPerDp);

struct FullScreenView {
    Network network;
    bool video;
    std::string_view unitLine;
    float progress;  ///< A video's, 0..1.
    bool close, skip;
};
void drawFullScreen(UiModule& ui, const FullScreenLayout& layout, const FullScreenView& view,
                    float pixelsPerDp);

}  // namespace engine::ads

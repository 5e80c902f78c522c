#pragma once
// Where the ads lie on the screen, in pixels from the top left. Sizes are in the networks'
// units (dp), scaled so that the screen's shorter side is 360 dp, as on a phone.
#include "engine_interface/ad_sdk.h"
#include "engine_interface/ui.h"

namespace engine::ads {

/// Pixels per dp on a screen of `screen` pixels.
float pixelsPerDp(Vec2 screen);

/// The banner's rectangle: the standard and full-size banners at their size, a full-width
/// banner as wide as the screen and 32, 50 or 90 dp high by the screen's height (up to 400 dp,
/// up to 720 dp, more), at its place along the top or the bottom edge.
Rect bannerRect(display::AdSize size, display::AdPosition position, Vec2 screen);

/// The parts of a full-screen ad: a backdrop over the whole screen, a card in the middle with
/// the "Ad" badge, the network, the format and the unit, a video's progress bar along the
/// card's bottom edge, the close button at the top right and the skip button at the bottom
/// right, both big enough for a finger (48 dp high).
struct FullScreenLayout {
    Rect backdrop, card, badge, network, format, unit, progress, close, skip;
};
FullScreenLayout fullScreenLayout(Vec2 screen);

}  // namespace engine::ads

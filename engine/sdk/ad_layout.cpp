/*
 * Computes the rectangles of banners and full-screen ads from the screen size alone, with no
 * state. Lengths are worked out in dp and turned into pixels by the one scale from pixelsPerDp, so
 * proportions hold across resolutions.
 */
#include "engine/sdk/ad_layout.h"

#include <algorithm>

namespace engine::ads {

namespace {

constexpr float kShortSideDp = 360;

// The full-width banner's height, by the screen's height in dp.
float fullWidthHeightDp(float screenHeightDp) {
    if (screenHeightDp <= 400) return 32;
    if (screenHeightDp <= 720) return 50;
    return 90;
}

}  // namespace

float pixelsPerDp(Vec2 screen) {
    // The floor of 1 pixel keeps the scale above zero for an empty screen, as it is used as a
    // divisor below. A 1080 x 1920 screen gives 3.
    return std::max(std::min(screen.x, screen.y), 1.f) / kShortSideDp;
}

Rect bannerRect(display::AdSize size, display::AdPosition position, Vec2 screen) {
    const float dp = pixelsPerDp(screen);
    float width = float(size.width) * dp, height = float(size.height) * dp;
    if (size.width == display::AdSize::kFullWidth) {
        width = screen.x;
        // A positive height is kept even at full width. Otherwise 1080 x 1920 is 640 dp high,
        // which gives 50 dp or 150 pixels.
        if (size.height <= 0) height = fullWidthHeightDp(screen.y / dp) * dp;
    }
    using display::AdPosition;
    const bool bottom = position == AdPosition::Bottom || position == AdPosition::BottomLeft ||
                        position == AdPosition::BottomRight;
    const bool left = position == AdPosition::TopLeft || position == AdPosition::BottomLeft;
    const bool right = position == AdPosition::TopRight || position == AdPosition::BottomRight;
    // Positions that are neither left nor right are centred, and those not at the bottom go to the
    // top.
    const float x = left ? 0 : right ? screen.x - width : (screen.x - width) / 2;
    return {x, bottom ? screen.y - height : 0, width, height};
}

FullScreenLayout fullScreenLayout(Vec2 screen) {
    const float dp = pixelsPerDp(screen);
    const float w = screen.x / dp, h = screen.y / dp;  // the screen in dp
    auto px = [dp](float x, float y, float width, float height) {
        return Rect{x * dp, y * dp, width * dp, height * dp};
    };
    FullScreenLayout l;
    l.backdrop = {0, 0, screen.x, screen.y};
    // Margins are 16 dp at the sides and at least 72 dp above and below, which keeps the card
    // clear of the close button, ending at 60 dp, and the skip button, starting 64 dp from the
    // bottom. On 360 x 640 dp the card is 328 x 280 at (16, 180).
    const float cardW = std::min(w - 32, 480.f), cardH = std::min(h - 144, 280.f);
    const float cardX = (w - cardW) / 2, cardY = (h - cardH) / 2;
    l.card = px(cardX, cardY, cardW, cardH);
    l.badge = px(cardX + 12, cardY + 12, 32, 20);
    l.network = px(cardX, cardY + cardH * 0.18f, cardW, 28);
    l.format = px(cardX, cardY + cardH / 2 - 24, cardW, 48);
    l.unit = px(cardX + 12, cardY + cardH - 44, cardW - 24, 24);
    l.progress = px(cardX, cardY + cardH - 6, cardW, 6);
    l.close = px(w - 60, 12, 48, 48);
    l.skip = px(w - 136, h - 64, 120, 48);
    return l;
}

}  // namespace engine::ads

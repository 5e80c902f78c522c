/*
 * Draws banners and full-screen ads as panels and labels on a UiModule, background first and text
 * after it. Positions come from the caller's rectangle or FullScreenLayout, while text sizes and
 * margins are scaled by `dp`, the pixels per dp. Nothing is kept between calls, so the caller
 * passes the whole state of an ad each time it is drawn.
 */
#include "engine/sdk/ad_drawing.h"

#include <algorithm>

#include "engine/ui/ui_module.h"

namespace engine::ads {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};
constexpr Color kBadge{1, 0.78f, 0.2f, 1};

Color cardColor(Network network) {
    switch (network) {
        case Network::Display:
            return {0.16f, 0.42f, 0.86f, 1};
        case Network::Video:
            return {0.56f, 0.25f, 0.78f, 1};
        case Network::Fallback:
            return {0.08f, 0.6f, 0.46f, 1};
    }
    return kInk;
}

const char* networkTitle(Network network) {
    switch (network) {
        case Network::Display:
            return "Display Network";
        case Network::Video:
            return "Video Network";
        case Network::Fallback:
            return "Fallback Network";
    }
    return "";
}

// Takes `by` off all four sides, so each dimension shrinks by twice that: 120 x 48 inset by 2
// becomes 116 x 44.
Rect inset(Rect r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

void button(UiModule& ui, Rect rect, std::string_view label, float dp) {
    // The white panel shows only as a 2 dp border around the dark one laid over it.
    ui.guiPanel(rect, kWhite);
    ui.guiPanel(inset(rect, 2 * dp), kInk);
    ui.guiLabel(rect, label, 18 * dp, kWhite);
}

}  // namespace

void drawBanner(UiModule& ui, Rect rect, std::string_view caption, float dp) {
    ui.guiPanel(rect, cardColor(Network::Display));
    // Leaves at least 4 dp above and below the badge and stops at 20 dp: a 50 dp banner gets a 20
    // dp badge, 32 dp wide, starting 15 dp down.
    const float badge = std::min(rect.height - 8 * dp, 20 * dp);
    const Rect badgeRect{rect.x + 6 * dp, rect.y + (rect.height - badge) / 2, badge * 1.6f, badge};
    ui.guiPanel(badgeRect, kBadge);
    ui.guiLabel(badgeRect, "Ad", badge * 0.7f, kInk);
    const float textX = badgeRect.x + badgeRect.width + 6 * dp;
    // The caption runs from the badge to 6 dp before the right edge. Its size is 15 dp in a 50 dp
    // banner, and a 90 dp one is held to 16 dp.
    ui.guiLabel({textX, rect.y, rect.x + rect.width - textX - 6 * dp, rect.height}, caption,
                std::clamp(rect.height * 0.3f, 10 * dp, 16 * dp), kWhite);
}

void drawFullScreen(UiModule& ui, const FullScreenLayout& l, const FullScreenView& view, float dp) {
    ui.guiModal();
    ui.guiPanel(l.backdrop, {0.03f, 0.03f, 0.05f, 0.94f});
    ui.guiPanel(l.card, cardColor(view.network));
    ui.guiPanel(l.badge, kBadge);
    ui.guiLabel(l.badge, "Ad", 14 * dp, kInk);
    ui.guiLabel(l.network, networkTitle(view.network), 18 * dp, {1, 1, 1, 0.85f});
    ui.guiLabel(l.format, view.video ? "Video" : "Interstitial", 36 * dp, kWhite);
    ui.guiLabel(l.unit, view.unitLine, 13 * dp, {1, 1, 1, 0.7f});
    if (view.video) {
        ui.guiPanel(l.progress, {0, 0, 0, 0.45f});
        Rect done = l.progress;
        // The clamp keeps the bar inside its track when progress runs past 1.
        done.width *= std::clamp(view.progress, 0.f, 1.f);
        if (done.width > 0) ui.guiPanel(done, kBadge);
    }
    // Only draws the buttons; presses on these rectangles have to be handled by the caller.
    if (view.close) button(ui, l.close, "X", dp);
    if (view.skip) button(ui, l.skip, "Skip", dp);
}

}  // namespace engine::ads

#pragma once
// The phone screens the game's layouts are checked on, and the checks on laid-out rectangles.
#include <algorithm>

#include "engine_interface/ui.h"

struct Screen {
    int width, height;
};
/// A wide phone, a 16:9 phone and a 16:10 tablet.
inline constexpr Screen kScreens[] = {{2400, 1080}, {1920, 1080}, {1280, 800}};

/// The rectangle has a size and lies on the screen, to the layout's rounding.
inline bool inside(const engine::Rect& r, const Screen& screen) {
    const float e = 0.5f;
    return r.width > 0 && r.height > 0 && r.x >= -e && r.y >= -e &&
           r.x + r.width <= screen.width + e && r.y + r.height <= screen.height + e;
}

/// The rectangles share more than the layout's rounding.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) + 0.5f &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y) + 0.5f;
}

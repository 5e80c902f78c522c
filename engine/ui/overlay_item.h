#pragma once
// A piece of the immediate-mode overlay (gui::button, the ad networks' ads), as asked for in one
// frame: a plain panel, or a label centred in its rectangle.
#include <string>

#include "engine_interface/ui.h"

namespace engine {

struct OverlayItem {
    Rect rect;  ///< Pixels from the top left of the screen.
    Color color;
    bool label = false;  ///< A label draws `text`; a panel fills its rectangle.
    std::string text;
    float fontSize = 0;         ///< Pixels per em, for labels.
    bool takesPointers = true;  ///< A panel takes the pointers that go down on it.
    bool operator==(const OverlayItem&) const = default;
};

}  // namespace engine

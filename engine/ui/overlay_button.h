#pragma once
// A button of the immediate-mode overlay (gui::button), as asked for in one frame.
#include <string>

#include "engine_interface/ui.h"

namespace engine {

struct OverlayButton {
    Rect rect;  ///< Pixels from the top left of the screen.
    std::string label;
};

}  // namespace engine

#pragma once
// A development overlay: while switched on, a "Test" button in the immediate-mode overlay, for
// trying out the overlay on a device. Pressing it does nothing.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class GuiFunctions : public engine::Component {
public:
    static constexpr const char* kTypeName = "GuiFunctions";
    static constexpr engine::Rect kTestButton{20, 20, 160, 60};  ///< Pixels from the top left.

    bool isToShowGuiFucntions = false;

    void update();  ///< The overlay is asked for each frame.
    static void reflect(engine::Reflect<GuiFunctions>& r);
};

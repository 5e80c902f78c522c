#pragma once
// In the gameplay scene: P on a desktop and a gamepad's Start pause and resume, as a tap on the
// pause button or the pause screen's RESUME would, when that button could be tapped (not while
// another panel covers it). A gamepad unplugged during play pauses, as consoles do.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class PauseShortcut : public engine::Component {
public:
    static constexpr const char* kTypeName = "PauseShortcut";
    static constexpr const char* kPauseKey = "P";

    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;

    void update();
    static void reflect(engine::Reflect<PauseShortcut>& r);

private:
    int pads_ = -1;  ///< Gamepads connected in the last frame; -1 before the first.
};

}  // namespace AdsPackage

#pragma once
// Hides and restores the gameplay controls for whoever needs the screen free: the opening
// animation, chat dialogues, timed objects and character animation sequences.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class UIToggleHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIToggleHandler";

    static inline engine::Ref<UIToggleHandler> Instance;
    engine::Ref<engine::Object> joyStick;  ///< The touch controls' joystick.
    engine::Ref<engine::Object> miniMap;
    engine::Ref<engine::Object> TouchControlsCanvas;  ///< Shown and hidden by the game manager.
    std::vector<engine::Ref<engine::Object>> objectsToDisable;  ///< Hidden with the controls.
    engine::Ref<engine::Object> GamePannel;  ///< Buttons, coin display and the track pads.

    void disableUI();
    /// Brings back all but the game panel, which its owner shows itself.
    void enableUI();
    void disableJoyStick();
    void enableJoyStick();

    void awake();
    void start();
    static void reflect(engine::Reflect<UIToggleHandler>& r);

private:
    void collectJoyStickImages();
    void switchJoyStick(bool on);

    std::vector<engine::Ref<engine::Image>> joyStickImages;
};

#pragma once
// Makes a UI element pulse to draw the eye: its scale grows by speedOfScalling a frame up to
// limitOfScale, shrinks back to 1, and so on while pulsing is on.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class UIPopUpAnimationHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIPopUpAnimationHandler";

    float limitOfScale = 1.5f;      ///< The largest scale.
    float speedOfScalling = 0.05f;  ///< Scale change per frame, on each axis.
    bool isStartMoving = true;      ///< Pulsing is on.

    void startMoving();  ///< Pulsing on, in the phase it was left in.
    void stopMoving();   ///< Pulsing off, the scale back to 1.

    void start();
    void update();
    static void reflect(engine::Reflect<UIPopUpAnimationHandler>& r);

private:
    bool limitReached = false;                        ///< Shrinking.
    engine::Ref<engine::RectTransform> originalSize;  ///< The element whose scale changes.
};

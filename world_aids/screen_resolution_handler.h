#pragma once
// Adapts every canvas scaler of the scene to wide phone screens, once, when the scene starts:
// above 2:1 the canvases scale by height alone, above 1.7:1 mostly by height.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class ScreenResolutionHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScreenResolutionHandler";

    void setMultiResolutionScreens();

    void start();
    static void reflect(engine::Reflect<ScreenResolutionHandler>& r);
};

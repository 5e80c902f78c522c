#pragma once
// A full-screen black image that fades in, holds briefly and fades out, to cover a cut in the
// story: 2 s to black, 0.1 s held, 2 s back, then the image is switched off (4.1 s in all).
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class BlackOutFadeInOut : public engine::Component {
public:
    static constexpr const char* kTypeName = "BlackOutFadeInOut";

    static inline engine::Ref<BlackOutFadeInOut> Instance;
    engine::Ref<engine::Image> blackScreenImage;

    void fadeIn();  ///< Starts a black-out; callers that act in the dark wait 2 s.
    void fadeOut();
    void blackScreenImageToggle();

    void awake();
    void start();
    static void reflect(engine::Reflect<BlackOutFadeInOut>& r);
};

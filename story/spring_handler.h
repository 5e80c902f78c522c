#pragma once
// Squashes its object along its third axis and restores it, switching every gapTime seconds
// (first after 1 s): scale (1, 1, minScale), then (1, 1, maxScale), and so on.
#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/reflect.h"

class SpringHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "SpringHandler";
    static constexpr float kFirstSwitchSeconds = 1;

    float maxScale = 1;  ///< The third axis when restored.
    float minScale = 0;  ///< The third axis when squashed.
    float gapTime = 3;   ///< Game seconds between switches.

    void moveSpring();  ///< One switch; also called on its schedule.

    void start();
    static void reflect(engine::Reflect<SpringHandler>& r);

private:
    engine::Vec3 movingDirection{1, 1, 0};  ///< The scale applied; its third value switches.
    bool status = false;                    ///< Which value comes next.
};

#pragma once
// Keeps its object turning about an axis of its own at a steady speed.
#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/reflect.h"

class RotationHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "RotationHandler";

    bool isToRotate = true;
    engine::Vec3 rotationAxis{0, 1, 0};  ///< In the object's own frame.
    float speed = 8;                     ///< Degrees per game second.

    void update();
    static void reflect(engine::Reflect<RotationHandler>& r);
};

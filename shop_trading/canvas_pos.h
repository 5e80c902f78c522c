#pragma once
// Keeps a world-space canvas readable: turns its object so that its forward axis points away
// from the main camera.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class CanvasPos : public engine::Component {
public:
    static constexpr const char* kTypeName = "CanvasPos";

    engine::Ref<engine::Object> Pos;         ///< The main camera's object, found at start.
    engine::Ref<engine::Object> CurrentPos;  ///< Its own object.

    void start();
    void update();
};

#include "shop_trading/canvas_pos.h"

#include "engine_interface/render.h"

void CanvasPos::start() {
    if (engine::Camera* camera = engine::Camera::main()) Pos = &camera->object();
    CurrentPos = &object();
}

// Looking at the camera mirrored through itself points the canvas's face at the camera.
void CanvasPos::update() {
    if (!Pos || !CurrentPos) return;
    engine::Transform& own = CurrentPos->transform();
    own.lookAt(2.0f * own.position() - Pos->transform().position());
}

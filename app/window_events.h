#pragma once
// The window's events of a frame: the authoring tools' share first (the inspector's), then the
// game's input; closing the window quits, a new size is the screen's.
#include "app/authoring_tools.h"
#include "engine/platform/window.h"

void pumpWindowEvents(engine::Window& window, AuthoringTools& tools);

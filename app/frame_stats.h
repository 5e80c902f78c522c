#pragma once
// The frame-stats line: what the last timed frame of a world cost.
#include <string>

#include "engine/core/world.h"

/// "draw-calls N triangles N meshes-culled N ms Input 0.010 ... components 0.020 frame 0.120":
/// the renderer's counts (0 when headless), then CPU milliseconds of each module, of the
/// components' calls and of the whole frame, as timed by World::timeNextFrame.
std::string frameStatsLine(const engine::World& world);

#pragma once
// The app's loop of frames, each platform its own (app_loop.cpp: a loop on the main thread;
// browser/app_loop.cpp: the browser's animation-frame callbacks).
#include <functional>

namespace engine::platform {

/// Runs `frame` once per shown frame until it returns false, then `done`, once. Natively this
/// returns after `done`. In the browser it returns at once and the page runs the frames, so the
/// callables must own what they use (the world, the window), never the caller's locals.
void runAppLoop(std::function<bool()> frame, std::function<void()> done);

/// True where the loop itself keeps the pace of frames (the browser's animation frames), so that
/// no frame cap may sleep in a frame.
bool appLoopPacesFrames();

}  // namespace engine::platform

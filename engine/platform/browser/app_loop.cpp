// Frames as the browser's animation-frame callbacks: the page draws at the display's rate and
// stops drawing in a hidden tab. The main thread must never block, so there is no loop of ours.
#include "engine/platform/app_loop.h"

#include <emscripten.h>

namespace engine::platform {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void step(void* argument) {
    auto* loop = static_cast<Loop*>(argument);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->done();
    delete loop;
    // The page says that the game has ended, instead of a still picture of its last frame.
    EM_ASM({
        if (Module['onGameEnded']) Module['onGameEnded']();
    });
}

}  // namespace

void runAppLoop(std::function<bool()> frame, std::function<void()> done) {
    // 0 frames per second: the browser's pace (requestAnimationFrame); no simulated infinite
    // loop, so the caller returns and the page goes on.
    emscripten_set_main_loop_arg(step, new Loop{std::move(frame), std::move(done)}, 0, 0);
}

bool appLoopPacesFrames() {
    return true;
}

}  // namespace engine::platform

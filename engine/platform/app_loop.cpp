/*
 * Holds the calling thread, running frames back to back until one returns false.
 */
#include "engine/platform/app_loop.h"

namespace engine::platform {

void runAppLoop(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}

bool appLoopPacesFrames() {
    return false;
}

}  // namespace engine::platform

// Whether the device runs on its battery, as SDL reads it from the system.
#include <SDL.h>

#include "engine_interface/platform.h"

namespace engine::platform {

bool onBattery() {
    return SDL_GetPowerInfo(nullptr, nullptr) == SDL_POWERSTATE_ON_BATTERY;
}

}  // namespace engine::platform

#include <algorithm>
#include <cmath>

#include "engine_interface/audio.h"
#include "engine_interface/log.h"

namespace engine::audio {

namespace {
float volume = 1;  // global to the app, like the device's own output
}

void setListenerVolume(float v) {
    if (!std::isfinite(v)) {
        log::error("AUDIO", "listener volume must be a number; it stays {}", volume);
        return;
    }
    volume = std::clamp(v, 0.0f, 1.0f);
}

float listenerVolume() {
    return volume;
}

}  // namespace engine::audio

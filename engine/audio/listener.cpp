/*
 * Holds the app-wide listener and group volumes, clamped to 0..1 when set, which the mixer
 * multiplies into the gain of its voices.
 */
#include <algorithm>
#include <cmath>

#include "engine_interface/audio.h"
#include "engine_interface/log.h"

namespace engine::audio {

namespace {
float volume = 1;  // global to the app, like the device's own output
float groups[2] = {1, 1};
}  // namespace

void setListenerVolume(float v) {
    // Clamping does not remove a NaN, which would then spread into every gain computed from it.
    if (!std::isfinite(v)) {
        log::error("AUDIO", "listener volume must be a number; it stays {}", volume);
        return;
    }
    volume = std::clamp(v, 0.0f, 1.0f);
}

float listenerVolume() {
    return volume;
}

void setGroupVolume(AudioGroup group, float v) {
    const int g = int(group);
    if (g < 0 || g > 1 || !std::isfinite(v)) {
        log::error("AUDIO", "group {} cannot take the volume {}", g, v);
        return;
    }
    groups[g] = std::clamp(v, 0.0f, 1.0f);
}

float groupVolume(AudioGroup group) {
    const int g = int(group);
    // An unknown group reads as 1, which leaves a product of volumes unchanged.
    return g >= 0 && g <= 1 ? groups[g] : 1.0f;
}

}  // namespace engine::audio

template <>
const engine::EnumInfo& engine::enumOf<engine::AudioGroup>() {
    static const EnumInfo& info = makeEnum("AudioGroup", {{"Effects", 0}, {"Music", 1}});
    return info;
}

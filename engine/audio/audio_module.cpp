/*
 * Picks the device for a world's sounds and drives its mixer: beginFrame() advances the voices by
 * unscaled time, shutdown() stops them all.
 */
#include "engine/audio/audio_module.h"

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/sdl_output.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"

namespace engine::audio {

AudioModule::AudioModule(bool headless) {
    if (auto output = SdlOutput::acquire(!headless)) {
        // A world that asked for speakers is silent too when the shared output runs on the dummy
        // driver.
        silent_ = headless || output->silent();
        device_ = std::make_unique<SdlMixerDevice>(std::move(output), Mixer::kVoices, headless);
    } else {
        device_ = std::make_unique<SilentDevice>();  // no clip loads either: nothing to play
    }
    mixer_ = std::make_unique<Mixer>(*device_);
}

AudioModule::~AudioModule() = default;

void AudioModule::beginFrame() {
    mixer_->advance(world().unscaledDeltaTime(), listenerVolume());
}

void AudioModule::shutdown() {
    mixer_->stopAll();
}

}  // namespace engine::audio

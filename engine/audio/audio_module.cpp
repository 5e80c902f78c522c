#include "engine/audio/audio_module.h"

#include "engine/audio/sdl_mixer_device.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"

namespace engine::audio {

AudioModule::AudioModule(bool headless) {
    if (!headless) device_ = SdlMixerDevice::open(Mixer::kVoices);
    silent_ = device_ == nullptr;
    if (silent_) device_ = std::make_unique<SilentDevice>();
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

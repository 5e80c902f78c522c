/*
 * Maps voice slots onto a block of SDL_mixer channels reserved from the shared output: slot 3 of a
 * block starting at 32 is channel 35.
 */
#include "engine/audio/sdl_mixer_device.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine_interface/log.h"

namespace engine::audio {

SdlMixerDevice::SdlMixerDevice(std::shared_ptr<SdlOutput> output, int voices, bool muted)
    : output_(std::move(output)), first_(output_->reserveChannels(voices)), muted_(muted) {}

SdlMixerDevice::~SdlMixerDevice() {
    output_->releaseChannels(first_);
}

int SdlMixerDevice::volumeOf(float gain) const {
    // SDL_mixer's full volume is 128, so a gain of 0.5 becomes 64.
    return muted_ ? 0 : int(std::lround(gain * MIX_MAX_VOLUME));
}

void SdlMixerDevice::start(int slot, const AudioClip& clip, bool loop, float gain) {
    // Set before playing, or the sound could begin at the volume left by the channel's last one.
    Mix_Volume(first_ + slot, volumeOf(gain));
    if (Mix_PlayChannel(first_ + slot, clip.chunk_, loop ? -1 : 0) < 0)
        log::error("AUDIO", "cannot play '{}': {}", clip.name(), Mix_GetError());
}

void SdlMixerDevice::stop(int slot) {
    Mix_HaltChannel(first_ + slot);
}

void SdlMixerDevice::setGain(int slot, float gain) {
    Mix_Volume(first_ + slot, volumeOf(gain));
}

}  // namespace engine::audio

#include "engine/audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine_interface/log.h"

namespace engine::audio {

namespace {

// A clip converted to the output format once, with the chunk SDL_mixer plays from it.
struct DeviceCopy {
    std::unique_ptr<Uint8[]> buffer;
    Mix_Chunk chunk{};
};

int mixVolume(float gain) {
    return int(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::open(int voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("AUDIO", "no sound output ({}); sounds are silent", SDL_GetError());
        return nullptr;
    }
    // 1024 frames at 44.1 kHz: about 23 ms from a call to the speaker.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warning("AUDIO", "cannot open the sound output ({}); sounds are silent",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice);
    Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
    Mix_AllocateChannels(voices);
    return device;
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::start(int slot, const AudioClip& clip, bool loop, float gain) {
    if (!clip.deviceCopy_) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels()), clip.frequency(), format_,
                              Uint8(channels_), frequency_) < 0) {
            log::error("AUDIO", "cannot convert '{}' for the output: {}", clip.name(),
                       SDL_GetError());
            return;
        }
        const int bytes = int(clip.samples().size() * sizeof(int16_t));
        auto copy = std::make_shared<DeviceCopy>();
        copy->buffer.reset(new Uint8[size_t(bytes) * size_t(cvt.len_mult)]);
        std::memcpy(copy->buffer.get(), clip.samples().data(), size_t(bytes));
        cvt.buf = copy->buffer.get();
        cvt.len = bytes;
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            log::error("AUDIO", "cannot convert '{}' for the output: {}", clip.name(),
                       SDL_GetError());
            return;
        }
        copy->chunk.allocated = 0;  // the buffer is ours
        copy->chunk.abuf = copy->buffer.get();
        copy->chunk.alen = Uint32(cvt.needed ? cvt.len_cvt : bytes);
        copy->chunk.volume = MIX_MAX_VOLUME;
        clip.deviceCopy_ = copy;
    }
    auto* copy = static_cast<DeviceCopy*>(clip.deviceCopy_.get());
    Mix_Volume(slot, mixVolume(gain));
    if (Mix_PlayChannel(slot, &copy->chunk, loop ? -1 : 0) < 0)
        log::error("AUDIO", "cannot play '{}': {}", clip.name(), Mix_GetError());
}

void SdlMixerDevice::stop(int slot) {
    Mix_HaltChannel(slot);
}

void SdlMixerDevice::setGain(int slot, float gain) {
    Mix_Volume(slot, mixVolume(gain));
}

}  // namespace engine::audio

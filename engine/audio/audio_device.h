#pragma once
// Where the mixer's voices sound. The mixer keeps time and decides when voices start and end;
// a device only makes them audible, so every device behaves the same to the game.
#include "engine_interface/audio.h"

namespace engine::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts `clip` from its beginning on voice slot `slot`, replacing what sounds there.
    virtual void start(int slot, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void stop(int slot) = 0;
    virtual void setGain(int slot, float gain) = 0;  ///< 0..1
};

/// No output at all: what headless runs and machines without sound use.
class SilentDevice final : public AudioDevice {
public:
    void start(int, const AudioClip&, bool, float) override {}
    void stop(int) override {}
    void setGain(int, float) override {}
};

}  // namespace engine::audio

#pragma once
// WAV (RIFF) decoding: PCM of 8, 16 or 24 bits and 32-bit float, mono or stereo.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine_interface/audio.h"

namespace engine::audio {

/// The clip in `bytes`, named `name`; nullptr (logged, naming `where`) when it is not a WAV we
/// can play.
std::shared_ptr<AudioClip> decodeWav(std::span<const uint8_t> bytes, const std::string& where,
                                     std::string name);

}  // namespace engine::audio

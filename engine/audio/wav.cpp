/*
 * Turns the bytes of a WAV file into 16-bit samples for an AudioClip. decodeWav walks the RIFF
 * chunks, noting the format fields and where the samples lie, and judges the combination after the
 * walk, so fmt and data may come in either order. sampleAt then converts one sample at a time,
 * while rate and channel count pass through unchanged.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine_interface/log.h"

namespace engine::audio {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Assembled byte by byte because RIFF numbers are little-endian and may lie at any address. The
// top byte is widened first: as a plain int, shifting it by 24 could reach the sign bit.
uint32_t u32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

int16_t sampleAt(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // NaN and infinity become silence, since lround has no defined result for them.
        if (!std::isfinite(f)) return 0;
        return int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        case 8:
            // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return int16_t(u16(p));
        default:
            return int16_t(u16(p + 1));  // 24-bit: keep the top two bytes
    }
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(std::span<const uint8_t> bytes, const std::string& where,
                                     std::string name) {
    auto fail = [&](const std::string& what) {
        log::error("AUDIO", "'{}': {}", where, what);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = u32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition guarantees a whole 8-byte header, so this subtraction cannot wrap
        // below zero.
        const size_t available = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return fail("fmt chunk is " + std::to_string(available) + " bytes");
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            if (format == kExtensible) {
                if (available < 26) return fail("extensible fmt chunk is too short");
                format = u16(chunk + 8 + 24);  // the sub-format GUID starts with the format code
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = available;  // a file cut short plays what it holds
        }
        // Steps by the declared size, so a chunk cut short ends the loop. A 5-byte chunk with its
        // body at 20 puts the next header at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (format == 0) return fail("no fmt chunk");
    if (!data) return fail("no data chunk");
    const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24);
    if (!pcm && !(format == kFloat && bits == 32))
        return fail("format " + std::to_string(format) + " with " + std::to_string(bits) +
                    " bits a sample is not supported (PCM 8, 16, 24 or float 32)");
    if (channels != 1 && channels != 2)
        return fail(std::to_string(channels) + " channels (1 or 2 are supported)");
    if (rate < 1000 || rate > 192000) return fail("sample rate " + std::to_string(rate) + " Hz");

    const size_t width = bits / 8;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes
    // are dropped.
    const size_t frames = dataSize / (width * channels);
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = sampleAt(data + i * width, format, bits);
    return AudioClip::fromSamples(std::move(name), int(rate), channels, std::move(samples));
}

}  // namespace engine::audio

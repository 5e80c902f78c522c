/*
 * Turns sound files and in-memory samples into clips that SDL_mixer can play, all in the one
 * format of the open output. Both routes meet in decode(): load() hands it the bytes of a file,
 * fromSamples() wraps its samples as a WAV first. An output has to be open before anything can be
 * decoded, and each clip then holds a share in it. Frame counts, lengths and samples are read from
 * the converted chunk, so they can differ from those of the source data.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/audio/sdl_output.h"
#include "engine/core/asset_path.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"

namespace engine {

namespace {

constexpr int kFrameBytes = audio::SdlOutput::kChannels * int(sizeof(int16_t));

// A 16-bit PCM WAV file holding `samples`, so that clips made in memory are decoded and
// converted by the same loader as files.
std::vector<uint8_t> wavFile(int frequency, int channels, std::span<const int16_t> samples) {
    const auto dataBytes = uint32_t(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* fourCc) { out.insert(out.end(), fourCc, fourCc + 4); };
    // Little-endian, as WAV demands: put(0x1234, 2) appends 0x34, then 0x12.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(value >> (8 * i)));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8 header bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, which is why 44 plus the data is reserved above.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(uint32_t(channels), 2);
    put(uint32_t(frequency), 4);
    put(uint32_t(frequency * channels * 2), 4);
    put(uint32_t(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : samples)
        put(uint16_t(s), 2);
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    const std::string file = assetFile(path, "AUDIO");
    if (file.empty()) return nullptr;
    // Weak entries let a clip die with its last user; a later load finds the entry expired,
    // decodes the file again and replaces it.
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> cache;
    if (auto found = cache.find(file); found != cache.end())
        if (auto shared = found->second.lock()) return shared;

    // A folder opens as a stream too, and its first read throws: only a file is read.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        log::error("AUDIO", "cannot open '{}'", file);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto clip = decode(bytes, file, std::filesystem::path(path).stem().string());
    if (clip) cache[file] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  std::span<const int16_t> samples) {
    // The channel test comes before the modulo, which would divide by zero at 0 channels. Five
    // samples in two channels are refused, as the last frame would be half empty.
    if (frequency <= 0 || (channels != 1 && channels != 2) || samples.size() % size_t(channels)) {
        log::error("AUDIO", "clip '{}' has {} samples in {} channels at {} Hz; it cannot be played",
                   name, samples.size(), channels, frequency);
        return nullptr;
    }
    return decode(wavFile(frequency, channels, samples), "clip '" + name + "'", std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const uint8_t> bytes,
                                             const std::string& where, std::string name) {
    auto output = audio::SdlOutput::acquire(false);
    if (!output) {
        log::error("AUDIO", "'{}' does not load: no sound output is open", where);
        return nullptr;
    }
    if (bytes.empty()) {
        log::error("AUDIO", "'{}' is empty", where);
        return nullptr;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_mixer close the stream, on failure too.
    Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
    if (!chunk) {
        log::error("AUDIO", "'{}' is no sound SDL_mixer can read: {}", where, Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->output_ = std::move(output);
    clip->chunk_ = chunk;
    clip->name_ = std::move(name);
    return clip;
}

// The body runs before the output_ member is released, so the chunk is freed while the mixer is
// still open.
AudioClip::~AudioClip() {
    Mix_FreeChunk(chunk_);
}

int AudioClip::frequency() const {
    return audio::SdlOutput::kFrequency;
}

int AudioClip::channels() const {
    return audio::SdlOutput::kChannels;
}

int AudioClip::frames() const {
    return int(chunk_->alen) / kFrameBytes;
}

std::span<const int16_t> AudioClip::samples() const {
    // A view into the chunk's own buffer, valid only while the clip lives.
    return {reinterpret_cast<const int16_t*>(chunk_->abuf), size_t(frames()) * size_t(channels())};
}

float AudioClip::length() const {
    return float(double(frames()) / frequency());
}

}  // namespace engine

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "engine/audio/wav.h"
#include "engine/core/asset_path.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    const std::string file = assetFile(path, "AUDIO");
    if (file.empty()) return nullptr;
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
    auto clip = audio::decodeWav(bytes, file, std::filesystem::path(path).stem().string());
    if (clip) cache[file] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    if (frequency <= 0 || (channels != 1 && channels != 2) || samples.size() % size_t(channels)) {
        log::error("AUDIO", "clip '{}' has {} samples in {} channels at {} Hz; it cannot be played",
                   name, samples.size(), channels, frequency);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->samples_ = std::move(samples);
    return clip;
}

float AudioClip::length() const {
    return float(double(frames()) / frequency_);
}

}  // namespace engine

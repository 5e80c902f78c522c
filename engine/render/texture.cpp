/*
 * Holds pictures as RGBA bytes in CPU memory, from a file, from encoded bytes or from raw pixels.
 * A picture loaded by path starts with only its size; its pending file name marks the pixels as
 * not yet decoded, and the first request for pixels or transparency decodes them. Pictures from
 * memory are complete at once.
 */
#include <stb_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/asset_path.h"
#include "engine/core/world.h"
#include "engine/render/gpu_textures.h"
#include "engine_interface/log.h"

namespace engine {

namespace {

// Alpha is every fourth byte, starting at index 3, so a 2x1 picture is tested at bytes 3 and 7.
// Empty input counts as opaque.
bool anyTransparent(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] < 255) return true;
    return false;
}

}  // namespace

Texture::Texture() = default;

Texture::~Texture() {
    if (gpuOwner_) gpuOwner_->forget(*this);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    const std::string file = assetFile(path, "TEXTURE");
    if (file.empty()) return nullptr;
    // Weak pointers let a picture die with its last user; a later load then finds an expired entry
    // and replaces it. While one lives, loads of the same file share it.
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    if (auto found = cache.find(file); found != cache.end())
        if (auto shared = found->second.lock()) return shared;

    int w = 0, h = 0, channels = 0;
    // Reads only the header, so a damaged body goes unnoticed here and shows up in decodeFile.
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        log::error("TEXTURE", "cannot read '{}': {}", file, stbi_failure_reason());
        return nullptr;
    }
    if (w > kMaxSide || h > kMaxSide) {
        log::error("TEXTURE", "'{}' is {}x{}, over the limit of {} a side", file, w, h, kMaxSide);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width_ = w;
    texture->height_ = h;
    texture->file_ = file;
    ++texture->version_;
    cache[file] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::decode(std::span<const uint8_t> file, long maxPixels,
                                         std::string& error) {
    // stb takes an int length; anything near that is far over every cap anyway.
    if (file.empty() || file.size() > size_t(INT32_MAX)) {
        error = file.empty() ? "no picture data" : "picture data too large";
        return nullptr;
    }
    const int length = int(file.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(file.data(), length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return nullptr;
    }
    // Checked from the header, before any pixel memory is allocated. With maxPixels 1000000, a
    // 1000x1001 picture is refused.
    if (w > kMaxSide || h > kMaxSide || long(w) * long(h) > maxPixels) {
        error = fmt::format("picture is {}x{}, over the limit of {} pixels and {} a side", w, h,
                            maxPixels, kMaxSide);
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(file.data(), length, &w, &h, &channels, 4);
    if (!data) {
        error = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = fromPixels(w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4));
    stbi_image_free(data);
    return texture;
}

void Texture::decodeFile() const {
    // The name is cleared before decoding, so a failed file is tried and logged once, leaving the
    // pixels empty.
    const std::string file = std::move(file_);
    file_.clear();
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    // Callers may already have used the size read by load, so a file that has since changed size
    // is rejected.
    if (!data || w != width_ || h != height_) {
        log::error("TEXTURE", "cannot decode '{}': {}; it draws as plain white", file,
                   data ? "its size changed" : stbi_failure_reason());
        stbi_image_free(data);
        return;
    }
    pixels_.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    hasTransparency_ = anyTransparent(pixels_);
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!file_.empty()) decodeFile();
    return pixels_;
}

bool Texture::hasTransparency() const {
    if (!file_.empty()) decodeFile();
    return hasTransparency_;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->setPixels(width, height, std::move(rgba));
    return texture;
}

// Needs exactly four bytes a pixel: 2x3 takes 24. A refused call leaves the old picture untouched,
// and fromPixels then returns an empty texture, not null.
void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != size_t(width) * height * 4) {
        log::error("TEXTURE", "{} bytes do not make a {}x{} RGBA picture (at most {} a side)",
                   rgba.size(), width, height, kMaxSide);
        return;
    }
    // Drops any pending decode, which would otherwise overwrite these pixels on the next read.
    file_.clear();
    width_ = width;
    height_ = height;
    hasTransparency_ = anyTransparent(rgba);
    pixels_ = std::move(rgba);
    ++version_;
}

}  // namespace engine

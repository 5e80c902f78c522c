#include <stb_image.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/core/asset_path.h"
#include "engine/core/world.h"
#include "engine/render/gpu_textures.h"
#include "engine_interface/log.h"

namespace engine {

namespace {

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
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    if (auto found = cache.find(file); found != cache.end())
        if (auto shared = found->second.lock()) return shared;

    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        log::error("TEXTURE", "cannot read '{}': {}", file, stbi_failure_reason());
        return nullptr;
    }
    if (w > kMaxSide || h > kMaxSide) {
        log::error("TEXTURE", "'{}' is {}x{}, over the limit of {} a side", file, w, h, kMaxSide);
        return nullptr;
    }
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::error("TEXTURE", "cannot decode '{}': {}", file, stbi_failure_reason());
        return nullptr;
    }
    auto texture = fromPixels(w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4));
    stbi_image_free(data);
    cache[file] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->setPixels(width, height, std::move(rgba));
    return texture;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != size_t(width) * height * 4) {
        log::error("TEXTURE", "{} bytes do not make a {}x{} RGBA picture (at most {} a side)",
                   rgba.size(), width, height, kMaxSide);
        return;
    }
    width_ = width;
    height_ = height;
    hasTransparency_ = anyTransparent(rgba);
    pixels_ = std::move(rgba);
    ++version_;
}

}  // namespace engine

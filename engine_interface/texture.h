#pragma once
// Pictures: RGBA8 pixels on the CPU, uploaded by the renderer when first drawn or changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    static constexpr const char* kAssetKind = "texture";
    /// A PNG or JPEG under the assets folder, decoded once and shared; nullptr when unreadable.
    static std::shared_ptr<Texture> load(const std::string& path);
    /// A picture made in memory (glyph atlases, generated pictures, downloads).
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Replaces the pixels; the renderer uploads them again.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }  ///< Grows with every change of the pixels.

    uint32_t gpuHandle = 0;        ///< The renderer's, 0 until uploaded.
    uint64_t uploadedVersion = 0;  ///< The renderer's.

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine

#pragma once
// Pictures: RGBA8 pixels on the CPU, uploaded by the renderer when first drawn or changed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace render {
class GpuTextures;
}

class Texture {
public:
    static constexpr const char* kAssetKind = "texture";
    /// Largest width or height accepted, in pixels (what every phone GPU can hold).
    static constexpr int kMaxSide = 4096;
    /// A PNG or JPEG under the assets folder, shared; nullptr when unreadable. Its size is read
    /// at once, its pixels decoded when first asked for (a headless run never asks).
    static std::shared_ptr<Texture> load(const std::string& path);
    /// A PNG or JPEG file's bytes held in memory (a download). Its header is read first: a
    /// picture over `maxPixels` (width times height) or kMaxSide is refused before anything is
    /// allocated for it. nullptr, with the reason in `error`, when refused or undecodable.
    static std::shared_ptr<Texture> decode(std::span<const uint8_t> file, long maxPixels,
                                           std::string& error);
    /// A picture made in memory (glyph atlases, generated pictures); rows top first.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);

    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Empty (logged) when a loaded file's pixels cannot be decoded.
    const std::vector<uint8_t>& pixels() const;
    /// Replaces the pixels (rows top first); the renderer uploads them again. A size that does
    /// not match the pixels, or over kMaxSide, is logged and leaves the picture as it was.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }  ///< Grows with every change of the pixels.
    bool hasTransparency() const;                  ///< Some pixel's alpha is below 255.

private:
    friend class render::GpuTextures;
    void decodeFile() const;
    int width_ = 0, height_ = 0;
    mutable std::string file_;  ///< Still to decode: the file's pixels have not been asked for.
    mutable std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    mutable bool hasTransparency_ = false;
    // The GPU copy, kept by the renderer's texture store that uploaded it.
    mutable render::GpuTextures* gpuOwner_ = nullptr;
    mutable uint32_t gpuHandle_ = 0;  ///< 0 until uploaded
    mutable uint64_t uploadedVersion_ = 0;
};

}  // namespace engine

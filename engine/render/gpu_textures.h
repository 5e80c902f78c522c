#pragma once
// GPU copies of pictures, uploaded when first drawn or changed, and the samplers they are read
// with. The copies are this store's: it frees them when it is destroyed, and a texture that
// goes hands its copy back to be freed at the next draw.
#include <cstdint>
#include <vector>

#include "engine_interface/texture.h"

namespace engine::render {

class GpuTextures {
public:
    void create();
    void destroy();  ///< Deletes every GPU copy; textures upload again in the next context.
    /// The GL name of `texture`'s current pixels; nullptr or an empty picture give plain white.
    uint32_t get(const Texture* texture);
    void deleteReleased();  ///< Frees the copies of textures destroyed since the last call.
    void forget(const Texture& texture);       ///< `texture` is going; its copy is freed later.
    uint32_t white() const { return white_; }  ///< What untextured surfaces get.
    uint32_t repeatSampler() const { return repeat_; }  ///< Meshes and lines (offsets scroll).
    uint32_t clampSampler() const { return clamp_; }    ///< UI quads (no bleeding at edges).

private:
    uint32_t white_ = 0, repeat_ = 0, clamp_ = 0;
    std::vector<const Texture*> uploaded_;  ///< Textures holding a copy of this store's.
    std::vector<uint32_t> released_;
};

}  // namespace engine::render

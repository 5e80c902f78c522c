#pragma once
// The renderer's view of the pictures alive, so that GPU copies follow the CPU ones.
#include <cstdint>
#include <vector>

#include "engine_interface/texture.h"

namespace engine::render {

/// Every texture alive, for a renderer that goes to forget its GPU copies.
const std::vector<Texture*>& liveTextures();
/// Moves the GPU names of textures destroyed since the last call into `out`, to be deleted.
void takeReleasedTextureHandles(std::vector<uint32_t>& out);

}  // namespace engine::render

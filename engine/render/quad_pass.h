#pragma once
// The UI's quads: world-space canvases inside the 3D scene, then screen-space ones over it.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/draw_stats.h"
#include "engine/render/gpu_textures.h"

namespace engine::render {

class QuadPass {
public:
    bool create(bool gles);  ///< false (logged) when the shaders do not build.
    void destroy();
    /// World batches need `viewProjection` (nullptr: no camera, they are skipped); screen batches
    /// are in pixels of a `screenWidth` x `screenHeight` screen, stretched over the viewport.
    void draw(const DrawList& list, const Mat4* viewProjection, int screenWidth, int screenHeight,
              GpuTextures& textures, DrawStats& stats);
    /// Before the scene: the depth under the screen batches' large opaque quads is set to the
    /// nearest, so that the scene and the world canvases they cover are not shaded there (every
    /// screen quad is drawn over them). The viewport is `targetWidth` x `targetHeight`.
    void hideCovered(const DrawList& list, int screenWidth, int screenHeight, int targetWidth,
                     int targetHeight);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        uint8_t color[4];
        float coverage;
    };
    void fill(const DrawList& list);
    void drawBatch(const DrawBatch& batch, size_t firstQuad, GpuTextures& textures,
                   DrawStats& stats);

    uint32_t program_ = 0, plainProgram_ = 0;
    int uTransform_ = -1, uPlainTransform_ = -1;
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t quadCapacity_ = 0;  // quads the GPU buffers hold
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine::render

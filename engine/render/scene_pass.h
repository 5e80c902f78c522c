#pragma once
// The 3D part of a frame: every live mesh and line seen through one camera.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/gpu_textures.h"
#include "engine/render/live_components.h"
#include "engine/render/mesh.h"
#include "engine_interface/render.h"

namespace engine::render {

class ScenePass {
public:
    bool create(bool gles);  ///< false (logged) when the shaders do not build.
    void destroy();
    /// Opaque meshes, then blended ones far to near, then lines; depth is left for world UI.
    void draw(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
              GpuTextures& textures);

private:
    struct GpuMesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Blended {
        const MeshRenderer* renderer;
        float distance;
    };
    void drawMesh(const MeshRenderer& renderer, const Mat4& viewProjection, GpuTextures& textures);
    void setMaterial(const Material& material, bool lit, GpuTextures& textures);
    void drawLines(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection, Vec3 eye,
                   GpuTextures& textures);

    uint32_t program_ = 0;
    int uMvp_ = -1, uNormalToWorld_ = -1, uUvScaleOffset_ = -1, uColor_ = -1, uLit_ = -1,
        uToLight_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    std::array<GpuMesh, 6> meshes_{};
    uint32_t lineVao_ = 0, lineBuffer_ = 0;
    size_t lineCapacity_ = 0;  // vertices the line buffer holds
    std::vector<MeshVertex> lineVertices_;
    std::vector<Blended> blended_;
};

}  // namespace engine::render

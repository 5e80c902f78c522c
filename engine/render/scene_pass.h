#pragma once
// The 3D part of a frame: every live mesh and line seen through one camera.
//
// Meshes outside the view are left out (each shape's bounding sphere against the view's
// planes); round shapes seen small are drawn from their coarse cut (mesh.h). The rest are drawn
// instanced: one draw for all the opaque meshes of one shape and
// material (program, light, picture), nearest first so that hidden surfaces cost no shading,
// then the blended ones far to near, one draw for each run of the same shape and material.
// Surfaces without a picture use a program that reads no texture.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/draw_stats.h"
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
    /// `viewportHeight` in pixels chooses each round shape's cut.
    void draw(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
              float viewportHeight, GpuTextures& textures, DrawStats& stats);

private:
    struct GpuMesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    /// One mesh renderer's share of the instance buffer.
    struct Instance {
        Mat4 modelViewProjection;
        glm::mat3 normalToWorld;
        Color color;
        Vec4 uvScaleOffset;
    };
    /// Instances drawn with one call share this.
    struct Key {
        uint32_t texture;  ///< GL name; the white texture for none.
        uint8_t mesh;      ///< Index in meshes_: the shape and its cut.
        bool lit;
        bool operator==(const Key&) const = default;
    };
    struct Item {
        Key key;
        float distance;  ///< From the eye to the mesh's origin.
        uint32_t instance;
    };
    struct Program {
        uint32_t id = 0;
        int uLit = -1, uToLight = -1, uLightColor = -1, uAmbient = -1;
    };

    bool buildProgram(Program& program, bool textured, bool gles);
    void gather(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
                float viewportHeight, GpuTextures& textures, DrawStats& stats);
    void drawItems(const std::vector<Item>& items, DrawStats& stats);
    void useProgram(const Program& program);
    void drawLines(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection, Vec3 eye,
                   GpuTextures& textures, DrawStats& stats);

    Program textured_, plain_;
    const Program* current_ = nullptr;
    uint32_t white_ = 0;
    std::array<GpuMesh, 18> meshes_{};  ///< Each MeshShape fine, then at middle size, then coarse.
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // instances the buffer holds
    std::vector<Instance> instances_;
    std::vector<Item> opaque_, blended_;
    uint32_t lineVao_ = 0, lineBuffer_ = 0;
    size_t lineCapacity_ = 0;  // vertices the line buffer holds
    std::vector<MeshVertex> lineVertices_;
};

}  // namespace engine::render

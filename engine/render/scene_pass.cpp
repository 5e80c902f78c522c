#include "engine/render/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/line_strip.h"
#include "engine/render/live_components.h"
#include "engine/render/shader.h"
#include "engine_interface/object.h"

namespace engine::render {

namespace {

constexpr Vec3 kAmbient{0.3f, 0.3f, 0.3f};
constexpr float kDiffuse = 0.7f;  // ambient + diffuse: a surface facing the light shows its colour
const Vec3 kDefaultToLight = glm::normalize(Vec3{0.3f, 1.0f, -0.4f});  // scenes without a Light

void setVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, uv));
}

bool isBlended(const Material& m) {
    return m.color.a < 1 || (m.mainTexture && m.mainTexture->hasTransparency());
}

}  // namespace

bool ScenePass::create(bool gles) {
    program_ = buildProgram("mesh", kMeshVertexShader, kMeshFragmentShader, gles);
    if (!program_) return false;
    uMvp_ = glGetUniformLocation(program_, "uModelViewProjection");
    uNormalToWorld_ = glGetUniformLocation(program_, "uNormalToWorld");
    uUvScaleOffset_ = glGetUniformLocation(program_, "uUvScaleOffset");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uToLight_ = glGetUniformLocation(program_, "uToLight");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    for (size_t i = 0; i < meshes_.size(); ++i) {
        const MeshData data = makeMesh(MeshShape(i));
        GpuMesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint16_t),
                     data.indices.data(), GL_STATIC_DRAW);
        setVertexLayout();
        m.indexCount = int(data.indices.size());
    }
    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    setVertexLayout();
    glBindVertexArray(0);
    return true;
}

void ScenePass::destroy() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
        m = {};
    }
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineBuffer_);
    lineVao_ = lineBuffer_ = 0;
    lineCapacity_ = 0;
    glDeleteProgram(program_);
    program_ = 0;
}

void ScenePass::draw(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
                     GpuTextures& textures) {
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures.repeatSampler());

    Vec3 toLight = kDefaultToLight;
    Vec3 lightColor{1, 1, 1};
    if (!live.lights.empty()) {
        const Light& light = *live.lights.front();
        toLight = -light.transform().forward();
        lightColor = Vec3{light.color.r, light.color.g, light.color.b} * light.intensity;
    }
    glUniform3fv(uToLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor * kDiffuse));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(kAmbient));

    // The view matrix mirrors z, so outward faces arrive clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    blended_.clear();
    for (const MeshRenderer* r : live.meshes) {
        if (isBlended(r->material))
            blended_.push_back({r, glm::length(r->transform().position() - eye)});
        else
            drawMesh(*r, viewProjection, textures);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(blended_.begin(), blended_.end(),
              [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    for (const Blended& b : blended_)
        drawMesh(*b.renderer, viewProjection, textures);

    glDisable(GL_CULL_FACE);
    drawLines(live.lines, viewProjection, eye, textures);
    glBindVertexArray(0);
}

void ScenePass::setMaterial(const Material& material, bool lit, GpuTextures& textures) {
    glBindTexture(GL_TEXTURE_2D, textures.get(material.mainTexture.get()));
    glUniform4f(uColor_, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform4f(uUvScaleOffset_, material.mainTextureScale.x, material.mainTextureScale.y,
                material.mainTextureOffset.x, material.mainTextureOffset.y);
    glUniform1i(uLit_, lit);
}

void ScenePass::drawMesh(const MeshRenderer& renderer, const Mat4& viewProjection,
                         GpuTextures& textures) {
    const GpuMesh& mesh = meshes_[size_t(renderer.mesh)];
    const Mat4 model = renderer.transform().localToWorld();
    const glm::mat3 normalToWorld = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(viewProjection * model));
    glUniformMatrix3fv(uNormalToWorld_, 1, GL_FALSE, glm::value_ptr(normalToWorld));
    setMaterial(renderer.material, renderer.material.lit, textures);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void ScenePass::drawLines(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection,
                          Vec3 eye, GpuTextures& textures) {
    lineVertices_.clear();
    for (const LineRenderer* l : lines)
        appendLineStrip(l->positions, l->width, eye, lineVertices_);
    if (lineVertices_.empty()) return;

    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    if (lineVertices_.size() > lineCapacity_) {
        lineCapacity_ = lineVertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, lineCapacity_ * sizeof(MeshVertex), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, lineVertices_.size() * sizeof(MeshVertex),
                    lineVertices_.data());
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::mat3 identity(1);
    glUniformMatrix3fv(uNormalToWorld_, 1, GL_FALSE, glm::value_ptr(identity));
    GLint first = 0;
    for (const LineRenderer* l : lines) {
        if (l->positions.size() < 2) continue;
        const GLsizei count = GLsizei(l->positions.size() * 2);
        setMaterial(l->material, false, textures);
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        first += count;
    }
}

}  // namespace engine::render

/*
 * Draws the live meshes and lines of a world. create uploads one mesh per shape and level of
 * detail; each frame, gather culls the renderers, sorts the rest into an opaque and a blended list
 * and uploads their instances in that order, and drawItems makes one instanced call per run of
 * equal keys. Lines follow with geometry rebuilt for the current eye. The sort order, the instance
 * buffer and the item indices must agree, so the lists may not be reordered after gather.
 */
#include "engine/render/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>

#include "engine/render/line_strip.h"
#include "engine/render/live_components.h"
#include "engine/render/shader.h"
#include "engine_interface/object.h"

namespace engine::render {

namespace {

constexpr Vec3 kAmbient{0.3f, 0.3f, 0.3f};
constexpr float kDiffuse = 0.7f;  // ambient + diffuse: a surface facing the light shows its colour
const Vec3 kDefaultToLight = glm::normalize(Vec3{0.3f, 1.0f, -0.4f});  // scenes without a Light

// The radius of a ball round each built-in mesh about its origin, by MeshShape (with room for
// rounding): box, sphere, capsule, cylinder, plane, quad.
constexpr std::array<float, 6> kBoundingRadius = {0.87f, 0.51f, 1.01f, 1.12f, 7.08f, 0.71f};

// The cuts of round shapes, finest first, and the radius on screen below which each coarser one
// is taken (its corners then stay under half a pixel inside the true surface).
constexpr std::array<MeshDetail, 3> kCuts = {kFineMesh, kMiddleMesh, kCoarseMesh};
// The first entry is not read, as the comparison starts with the second cut.
constexpr std::array<float, 3> kCutBelowPixels = {0, 26, 14};

// Vertex attribute locations of the mesh program (shader.cpp).
constexpr GLuint kMatrixAt = 3, kNormalMatrixAt = 7, kColorAt = 10, kUvAt = 11;

// Acts on the vertex array and vertex buffer bound by the caller, and serves meshes and lines
// alike.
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

// Sorts a material into one of the two lists: blended items are drawn after the opaque ones and
// write no depth.
bool isBlended(const Material& m) {
    return m.color.a < 1 || (m.mainTexture && m.mainTexture->hasTransparency());
}

// The six planes of the view (Gribb and Hartmann), inside where dot(plane, point) >= 0.
std::array<Vec4, 6> viewPlanes(const Mat4& m) {
    // GLM indexes by column first, so a row is gathered across the four columns.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // In clip space a visible point has -w <= x <= w, and the same for y and z. Each half of that
    // is one plane: x >= -w becomes row 3 + row 0.
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
            row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool outside(const std::array<Vec4, 6>& planes, Vec3 center, float radius) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead. With
    // a normal of length 2, a value of -3 and a radius of 1, -3 < -2 holds: the centre is 1.5
    // outside. One such plane is enough to cull; a ball that merely touches the view is kept.
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius * glm::length(Vec3(p))) return true;
    return false;
}

}  // namespace

bool ScenePass::buildProgram(Program& program, bool textured, bool gles) {
    const std::string fragment =
        std::string(textured ? "#define TEXTURED\n" : "") + kMeshFragmentShader;
    // The qualifier is needed, as the member of the same name hides the free function.
    program.id = render::buildProgram(textured ? "mesh" : "plain mesh", kMeshVertexShader,
                                      fragment.c_str(), gles);
    if (!program.id) return false;
    program.uLit = glGetUniformLocation(program.id, "uLit");
    program.uToLight = glGetUniformLocation(program.id, "uToLight");
    program.uLightColor = glGetUniformLocation(program.id, "uLightColor");
    program.uAmbient = glGetUniformLocation(program.id, "uAmbient");
    glUseProgram(program.id);
    // Only the textured variant has its picture's sampler set, to the unit that draw makes active.
    if (textured) glUniform1i(glGetUniformLocation(program.id, "uTexture"), 0);
    return true;
}

bool ScenePass::create(bool gles) {
    if (!buildProgram(textured_, true, gles) || !buildProgram(plain_, false, gles)) return false;
    glGenBuffers(1, &instanceBuffer_);
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const size_t shapes = meshes_.size() / kCuts.size();
        // Meshes are stored cut by cut, with all shapes in each: with six shapes, slot 8 is shape
        // 2 at cut 1. gather computes the same index.
        const MeshData data = makeMesh(MeshShape(i % shapes), kCuts[i / shapes]);
        GpuMesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        // Bound before the buffers, because the vertex array records the index buffer and the
        // attribute layout.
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
        for (GLuint a = kMatrixAt; a <= kUvAt; ++a) {
            // Locations 3 to 11 advance once per instance, not per vertex. Their pointers are set
            // in drawItems, as they differ from run to run.
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.indexCount = int(data.indices.size());
    }
    // Lines set the per-instance values as constants: those arrays stay off in their VAO.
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
    glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
    // With the buffer gone its capacity must be 0 too, or the next gather would upload into
    // storage that does not exist.
    instanceCapacity_ = 0;
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineBuffer_);
    lineVao_ = lineBuffer_ = 0;
    lineCapacity_ = 0;
    for (Program* p : {&textured_, &plain_}) {
        glDeleteProgram(p->id);
        *p = {};
    }
}

void ScenePass::draw(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
                     float viewportHeight, GpuTextures& textures, DrawStats& stats) {
    // Items with this texture use the plain program. It must be read before gather, whose sort
    // compares against it.
    white_ = textures.white();
    Vec3 toLight = kDefaultToLight;
    Vec3 lightColor{1, 1, 1};
    if (!live.lights.empty()) {
        // Only the first live light counts. Its forward axis is the way the light travels, so the
        // direction towards it is the reverse.
        const Light& light = *live.lights.front();
        toLight = -light.transform().forward();
        lightColor = Vec3{light.color.r, light.color.g, light.color.b} * light.intensity;
    }
    // Uniforms are kept per program, and both may be used this frame.
    for (const Program* p : {&textured_, &plain_}) {
        glUseProgram(p->id);
        glUniform3fv(p->uToLight, 1, glm::value_ptr(toLight));
        glUniform3fv(p->uLightColor, 1, glm::value_ptr(lightColor * kDiffuse));
        glUniform3fv(p->uAmbient, 1, glm::value_ptr(kAmbient));
    }
    // Other passes change the program in use, so last frame's value would make useProgram skip a
    // switch that is needed.
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures.repeatSampler());

    gather(live, viewProjection, eye, viewportHeight, textures, stats);

    // The view matrix mirrors z, so outward faces arrive clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Opaque meshes go first so that their depth is in place to hide blended ones behind them.
    drawItems(opaque_, stats);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still tested against depth but write none, so they do not cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    drawItems(blended_, stats);

    glDisable(GL_CULL_FACE);
    // Line strips are drawn with culling off, so they show whichever way they wind. They keep the
    // blending and the disabled depth writes set above.
    drawLines(live.lines, viewProjection, eye, textures, stats);
    glBindVertexArray(0);
}

// Every mesh in view as an instance, in the order they are drawn: opaque ones by program, light,
// shape and picture, nearest first within each; then blended ones far to near.
void ScenePass::gather(const LiveComponents& live, const Mat4& viewProjection, Vec3 eye,
                       float viewportHeight, GpuTextures& textures, DrawStats& stats) {
    const auto planes = viewPlanes(viewProjection);
    // Pixels per unit of size at a view depth of 1: the projection's focal length times half
    // the viewport (the view's up row of the matrix has that length).
    const float pixelsAtDepthOne =
        glm::length(Vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1])) *
        viewportHeight * 0.5f;
    // The row of the matrix that yields clip w, which under a perspective projection is the depth
    // along the view.
    const Vec4 depthRow(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3],
                        viewProjection[3][3]);
    instances_.clear();
    opaque_.clear();
    blended_.clear();
    for (const MeshRenderer* r : live.meshes) {
        const Mat4 model = r->transform().localToWorld();
        // The ball must hold the mesh along its most stretched axis: a box scaled by (1, 3, 1)
        // gets a radius of 0.87 * 3 = 2.61.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const float radius = kBoundingRadius[size_t(r->mesh)] * scale;
        if (outside(planes, Vec3(model[3]), radius)) {
            ++stats.meshesCulled;
            continue;
        }
        // The other shapes come out the same at every cut, so they stay at cut 0, where equal ones
        // can share a draw call.
        const bool round = r->mesh == MeshShape::Sphere || r->mesh == MeshShape::Capsule ||
                           r->mesh == MeshShape::Cylinder;
        const float depth = glm::dot(depthRow, model[3]);
        size_t cut = 0;
        // Compares the radius on screen without dividing by depth; a centre level with the eye or
        // behind it keeps the finest cut. For radius 0.51, 600 pixels at depth one and a depth of
        // 15, 306 is below 26 * 15 = 390 but not below 14 * 15 = 210, so the middle cut is taken.
        while (round && depth > 0 && cut + 1 < kCuts.size() &&
               radius * pixelsAtDepthOne < kCutBelowPixels[cut + 1] * depth)
            ++cut;
        ++stats.meshesDrawn;
        const Material& m = r->material;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale;
        // the model matrix itself would tilt them.
        instances_.push_back({viewProjection * model, glm::inverseTranspose(glm::mat3(model)),
                              m.color, Vec4(m.mainTextureScale, m.mainTextureOffset)});
        const size_t mesh = size_t(r->mesh) + cut * (meshes_.size() / kCuts.size());
        Item item{{textures.get(m.mainTexture.get()), uint8_t(mesh), m.lit},
                  glm::length(r->transform().position() - eye),
                  uint32_t(instances_.size() - 1)};
        (isBlended(m) ? blended_ : opaque_).push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), [this](const Item& a, const Item& b) {
        auto order = [this](const Item& i) {
            // false sorts before true, so the plain program's items come first. Distance is last:
            // it orders items only within equal keys, where drawing the nearest first lets the
            // depth test reject pixels behind them.
            return std::tuple(i.key.texture != white_, i.key.lit, i.key.mesh, i.key.texture,
                              i.distance);
        };
        return order(a) < order(b);
    });
    // A stable sort leaves items at equal distance in list order, so they do not swap from frame
    // to frame.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    // The buffer holds the instances in drawing order, so each run is one range of it.
    const size_t count = instances_.size();
    // The second half takes copies in drawing order while the first stays intact as the source.
    // With three instances, opaque items 2 and 0 and blended item 1, slots 3, 4 and 5 receive 2, 0
    // and 1, and the items are renumbered 0, 1 and 2.
    instances_.resize(2 * count);
    uint32_t next = uint32_t(count);
    for (std::vector<Item>* list : {&opaque_, &blended_})
        for (Item& item : *list) {
            instances_[next] = instances_[item.instance];
            item.instance = next++ - uint32_t(count);
        }
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (count > instanceCapacity_) {
        instanceCapacity_ = std::max(count, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // Only the sorted half is uploaded, to the start of the buffer, which is why item numbers have
    // `count` taken off.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(Instance)), &instances_[count]);
}

void ScenePass::useProgram(const Program& program) {
    if (current_ == &program) return;
    glUseProgram(program.id);
    current_ = &program;
}

void ScenePass::drawItems(const std::vector<Item>& items, DrawStats& stats) {
    // The pointers set below refer to the buffer bound here; changing the vertex array leaves this
    // binding alone.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (size_t first = 0; first < items.size();) {
        const Key key = items[first].key;
        size_t end = first + 1;
        // Only neighbours merge. In the blended list, keys A, A, B, A take three calls, because
        // joining the last A to the first two would break the far-to-near order.
        while (end < items.size() && items[end].key == key)
            ++end;
        const bool textured = key.texture != white_;
        useProgram(textured ? textured_ : plain_);
        glUniform1i(current_->uLit, key.lit);
        if (textured) glBindTexture(GL_TEXTURE_2D, key.texture);
        const GpuMesh& mesh = meshes_[key.mesh];
        glBindVertexArray(mesh.vao);
        // The instanced call starts reading at instance 0, so a run is chosen by moving the
        // pointers to its first instance.
        const size_t base = size_t(items[first].instance) * sizeof(Instance);
        // A matrix attribute takes one location per column: four here, three for the normal matrix
        // below.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(
                kMatrixAt + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                (void*)(base + offsetof(Instance, modelViewProjection) + c * sizeof(Vec4)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(
                kNormalMatrixAt + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                (void*)(base + offsetof(Instance, normalToWorld) + c * sizeof(Vec3)));
        glVertexAttribPointer(kColorAt, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(base + offsetof(Instance, color)));
        glVertexAttribPointer(kUvAt, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(base + offsetof(Instance, uvScaleOffset)));
        const GLsizei instances = GLsizei(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                instances);
        ++stats.drawCalls;
        stats.triangles += long(mesh.indexCount / 3) * instances;
        first = end;
    }
}

void ScenePass::drawLines(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection,
                          Vec3 eye, GpuTextures& textures, DrawStats& stats) {
    // All strips share one buffer, rebuilt each frame because their shape depends on the eye.
    lineVertices_.clear();
    for (const LineRenderer* l : lines)
        appendLineStrip(l->positions, l->width, eye, lineVertices_);
    if (lineVertices_.empty()) return;

    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    if (lineVertices_.size() > lineCapacity_) {
        // Takes the vector's capacity, not its size, so the GPU buffer shares its spare room and
        // is reallocated less often.
        lineCapacity_ = lineVertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, lineCapacity_ * sizeof(MeshVertex), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, lineVertices_.size() * sizeof(MeshVertex),
                    lineVertices_.data());
    // With these arrays off, the shader reads constant values instead. The points are already in
    // world space, so the view-projection matrix alone suffices, with an identity normal matrix.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4fv(kMatrixAt + c, glm::value_ptr(viewProjection[c]));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttrib3f(kNormalMatrixAt + c, c == 0, c == 1, c == 2);
    GLint first = 0;
    for (const LineRenderer* l : lines) {
        // Must skip the same lines that add no vertices above, or `first` would point into another
        // line's strip.
        if (l->positions.size() < 2) continue;
        // Two vertices per point: 5 points give 10 vertices and a strip of 8 triangles.
        const GLsizei count = GLsizei(l->positions.size() * 2);
        const Material& m = l->material;
        const uint32_t texture = textures.get(m.mainTexture.get());
        useProgram(texture != white_ ? textured_ : plain_);
        // Lines are drawn unlit, whatever their material's lit field says.
        glUniform1i(current_->uLit, 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glVertexAttrib4f(kColorAt, m.color.r, m.color.g, m.color.b, m.color.a);
        glVertexAttrib4f(kUvAt, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                         m.mainTextureOffset.y);
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        ++stats.drawCalls;
        stats.triangles += count - 2;
        first += count;
    }
}

}  // namespace engine::render

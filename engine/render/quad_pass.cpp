/*
 * Draws the UI's quads from one shared vertex buffer. draw first has fill write the quads of the
 * whole list, four vertices each in list order, then walks the batches twice, world before screen,
 * and drawBatch turns each batch into runs of index ranges. hideCovered is a separate step for
 * before the scene, which marks the depth buffer where screen quads will hide it. create must
 * succeed before either is called.
 */
#include "engine/render/quad_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/shader.h"

namespace engine::render {

namespace {

// Smaller opaque quads are not worth their clear.
constexpr float kMinCoverPixels = 48 * 48;
// Plain quads from this size on are drawn apart, by the program that reads no texture.
constexpr float kMinPlainRunPixels = 32 * 32;

uint8_t toByte(float channel) {
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool QuadPass::create(bool gles) {
    program_ = buildProgram("quad", kQuadVertexShader, kQuadFragmentShader, gles);
    // The same fragment source is built twice; the define in front selects the variant that reads
    // no texture.
    const std::string plain = std::string("#define PLAIN\n") + kQuadFragmentShader;
    plainProgram_ = buildProgram("plain quad", kQuadVertexShader, plain.c_str(), gles);
    // One program may exist when the other fails; destroy releases it, since GL ignores the name
    // 0.
    if (!program_ || !plainProgram_) return false;
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uPlainTransform_ = glGetUniformLocation(plainProgram_, "uTransform");
    // glUniform1i acts on the program in use. Unit 0 is the one draw makes active.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array object records this index buffer and, with each attribute pointer below,
    // the vertex buffer bound at that moment, so both must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(2);
    // Normalised: the shader receives bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, coverage));
    glBindVertexArray(0);
    return true;
}

void QuadPass::destroy() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
    glDeleteProgram(plainProgram_);
    vao_ = vertexBuffer_ = indexBuffer_ = program_ = plainProgram_ = 0;
    // A zero capacity makes the next fill allocate storage for newly created buffers.
    quadCapacity_ = 0;
}

// Writes world and screen batches alike, so quad n of the whole list owns vertices 4n to 4n + 3.
// draw's running quad count depends on this order. The caller must have the vertex array bound,
// because the index upload goes to its element buffer.
void QuadPass::fill(const DrawList& list) {
    vertices_.clear();
    for (const DrawBatch& batch : list.batches)
        for (const DrawQuad& q : batch.quads) {
            const uint8_t c[4] = {toByte(q.color.r), toByte(q.color.g), toByte(q.color.b),
                                  toByte(q.color.a)};
            // 0: a picture, 1: a glyph's coverage, 2: plain colour (reads no texture).
            const float coverage = !q.texture ? 2.0f : q.alphaTexture ? 1.0f : 0.0f;
            const Vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
            const Vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            for (int i = 0; i < 4; ++i)
                vertices_.push_back({corners[i], uvs[i], {c[0], c[1], c[2], c[3]}, coverage});
        }

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t quads = vertices_.size() / 4;
    if (quads > quadCapacity_) {
        // Growing at least twofold keeps reallocation rare: at a capacity of 100, a list of 101
        // quads makes room for 200.
        quadCapacity_ = std::max<size_t>(quads, quadCapacity_ * 2);
        indices_.clear();
        // Indices follow the same pattern for each quad, so they are written only on growth. Quad
        // 1 gets 4, 5, 6, 4, 6, 7.
        for (uint32_t q = 0; q < quadCapacity_; ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices_.push_back(q * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.data(),
                     GL_STATIC_DRAW);
        // Reserves space without data; the upload below fills the part in use.
        glBufferData(GL_ARRAY_BUFFER, quadCapacity_ * 4 * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.size() * sizeof(Vertex), vertices_.data());
}

void QuadPass::drawBatch(const DrawBatch& batch, size_t firstQuad, GpuTextures& textures,
                         DrawStats& stats) {
    // One draw call per run of quads that share a picture. Small plain quads join any run; on
    // screen, large ones make runs of their own, drawn by the program that reads no texture. A
    // run of opaque quads only is drawn without blending.
    auto plainRun = [&](const DrawQuad& q) {
        // The size is measured in the batch's own units, which are pixels only for screen batches.
        return !q.texture && !batch.world &&
               (q.max.x - q.min.x) * (q.max.y - q.min.y) >= kMinPlainRunPixels;
    };
    auto opaque = [](const DrawQuad& q) {
        return q.color.a >= 1 && !q.alphaTexture && (!q.texture || !q.texture->hasTransparency());
    };
    size_t runStart = 0;
    const Texture* runTexture = nullptr;
    // One quad that needs blending turns it on for its whole run. That leaves the opaque ones
    // unchanged, as a source alpha of 1 replaces the target's colour.
    bool runPlain = false, runOpaque = true;
    // Goes one step past the last quad so that the final run is drawn too.
    for (size_t i = 0; i <= batch.quads.size(); ++i) {
        if (i < batch.quads.size()) {
            const DrawQuad& q = batch.quads[i];
            // The first quad fixes the kind of run. A small plain quad followed by pictures A and
            // B gives two runs: the plain one joins A, then B starts anew. A large plain quad
            // starts a plain run, which takes further untextured quads of whatever size until a
            // picture ends it.
            const bool joins =
                i == runStart ||
                (runPlain ? !q.texture
                          : !plainRun(q) && (!q.texture || !runTexture || q.texture == runTexture));
            if (joins) {
                if (i == runStart) runPlain = plainRun(q);
                if (q.texture) runTexture = q.texture;
                runOpaque = runOpaque && opaque(q);
                continue;
            }
        }
        // True only past the last quad, when the batch is empty or its last run has just been
        // drawn.
        if (i == runStart) continue;
        if (runOpaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        glUseProgram(runPlain ? plainProgram_ : program_);
        if (!runPlain) glBindTexture(GL_TEXTURE_2D, textures.get(runTexture));
        // The offset is in bytes: with 10 quads in earlier batches and a run starting at quad 2,
        // it is 12 * 6 * 4 = 288.
        glDrawElements(GL_TRIANGLES, GLsizei((i - runStart) * 6), GL_UNSIGNED_INT,
                       (void*)((firstQuad + runStart) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += long(i - runStart) * 2;
        runStart = i;
        runTexture = nullptr;
        runOpaque = true;
        --i;  // the quad that ended the run starts the next
    }
}

void QuadPass::hideCovered(const DrawList& list, int screenWidth, int screenHeight, int targetWidth,
                           int targetHeight) {
    // UI coordinates are in screen pixels, while the target may be larger: a capture at factor 2
    // gives a scale of 2.
    const float sx = float(targetWidth) / float(screenWidth);
    const float sy = float(targetHeight) / float(screenHeight);
    bool any = false;
    for (const DrawBatch& batch : list.batches) {
        if (batch.world) continue;
        for (const DrawQuad& q : batch.quads) {
            const bool opaque =
                q.color.a >= 1 && !q.alphaTexture && (!q.texture || !q.texture->hasTransparency());
            // What lies behind a translucent quad or a glyph still shows through, so it must be
            // drawn.
            if (!opaque) continue;
            // Only whole pixels the quad covers, in the viewport's pixels from the bottom left.
            const int x0 = int(std::ceil(q.min.x * sx)), x1 = int(std::floor(q.max.x * sx));
            // UI y runs down and GL's runs up: on a 600-pixel screen at scale 1, a quad from y =
            // 100 to 200 covers rows 400 to 500. Rounding inwards leaves partly covered edge
            // pixels to the scene.
            const int y0 = int(std::ceil((float(screenHeight) - q.max.y) * sy));
            const int y1 = int(std::floor((float(screenHeight) - q.min.y) * sy));
            // The sides are tested before the area, as two negative sides would multiply to a
            // positive one.
            if (x1 <= x0 || y1 <= y0 || float(x1 - x0) * float(y1 - y0) < kMinCoverPixels) continue;
            if (!any) {
                glEnable(GL_SCISSOR_TEST);
                glClearDepthf(0);
                any = true;
            }
            // The scissor box confines the clear to the quad. Depth writes must be on, which
            // Renderer::draw sees to before its own clear.
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    if (!any) return;
    // Left at 0, the next frame's clear would fill the whole depth buffer with the nearest value;
    // a scissor left on would clip all later drawing to the last quad.
    glClearDepthf(1);
    glDisable(GL_SCISSOR_TEST);
}

void QuadPass::draw(const DrawList& list, const Mat4* viewProjection, int screenWidth,
                    int screenHeight, GpuTextures& textures, DrawStats& stats) {
    if (list.batches.empty()) return;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    fill(list);
    glActiveTexture(GL_TEXTURE0);
    // A sampler bound to the unit overrides the texture's own filter and wrap settings.
    glBindSampler(0, textures.clampSampler());
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Quads of one canvas share a plane, so list order, not depth, decides which lies on top.
    glDepthMask(GL_FALSE);

    // World canvases are hidden by what stands in front of them; screen ones cover everything.
    for (bool world : {true, false}) {
        if (world && !viewProjection) continue;
        if (world)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Bottom and top are swapped to make y run down: (0, 0) lands in the top left corner.
        const Mat4 screenToClip =
            glm::ortho(0.0f, float(screenWidth), float(screenHeight), 0.0f, -1.0f, 1.0f);
        size_t firstQuad = 0;
        for (const DrawBatch& batch : list.batches) {
            if (batch.world == world) {
                const Mat4 transform = world ? *viewProjection * batch.canvasToWorld : screenToClip;
                // Uniforms belong to a program, and drawBatch may switch between the two within a
                // batch.
                glUseProgram(plainProgram_);
                glUniformMatrix4fv(uPlainTransform_, 1, GL_FALSE, glm::value_ptr(transform));
                glUseProgram(program_);
                glUniformMatrix4fv(uTransform_, 1, GL_FALSE, glm::value_ptr(transform));
                drawBatch(batch, firstQuad, textures, stats);
            }
            // Counts batches of the other kind and skipped ones too, since fill wrote their quads
            // as well.
            firstQuad += batch.quads.size();
        }
    }
    glBindVertexArray(0);
}

}  // namespace engine::render

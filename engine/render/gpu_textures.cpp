/*
 * Uploads a picture when get() finds its version differs from the one last uploaded, and otherwise
 * returns the existing GL name. All calls except forget() and the plain getters need a current GL
 * context, with create() before the first get().
 */
#include "engine/render/gpu_textures.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::render {

namespace {

void upload(GLuint name, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The repeating sampler reads mipmaps, so they are rebuilt with every upload.
    glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint makeSampler(GLenum wrap, GLenum minFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return s;
}

}  // namespace

void GpuTextures::create() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, 1, 1, white);
    repeat_ = makeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    clamp_ = makeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
}

void GpuTextures::destroy() {
    // Copies handed back earlier are no longer in uploaded_, so they are freed separately while
    // the context still exists.
    deleteReleased();
    for (const Texture* t : uploaded_) {
        glDeleteTextures(1, &t->gpuHandle_);
        // Clearing these fields makes the texture look never uploaded, so a later get() generates
        // a new name.
        t->gpuHandle_ = 0;
        t->uploadedVersion_ = 0;
        t->gpuOwner_ = nullptr;
    }
    uploaded_.clear();
    glDeleteTextures(1, &white_);
    glDeleteSamplers(1, &repeat_);
    glDeleteSamplers(1, &clamp_);
    white_ = repeat_ = clamp_ = 0;
}

uint32_t GpuTextures::get(const Texture* texture) {
    if (!texture || texture->width() == 0 || texture->pixels().empty()) return white_;
    if (texture->uploadedVersion_ != texture->version()) {
        if (!texture->gpuHandle_) {
            glGenTextures(1, &texture->gpuHandle_);
            texture->gpuOwner_ = this;
            uploaded_.push_back(texture);
        }
        // A changed picture keeps its GL name; the upload replaces the storage, so its size may
        // change too.
        upload(texture->gpuHandle_, texture->width(), texture->height(), texture->pixels().data());
        texture->uploadedVersion_ = texture->version();
    }
    return texture->gpuHandle_;
}

void GpuTextures::forget(const Texture& texture) {
    // The pointer must leave the list before the texture dies, or destroy() would follow it. The
    // GL name is only queued, so no context is needed here.
    std::erase(uploaded_, &texture);
    released_.push_back(texture.gpuHandle_);
}

void GpuTextures::deleteReleased() {
    if (!released_.empty()) glDeleteTextures(GLsizei(released_.size()), released_.data());
    released_.clear();
}

}  // namespace engine::render

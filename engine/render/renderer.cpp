/*
 * Runs a frame from start to end. render draws into the window's back buffer, writes the queued
 * captures and then presents; the window and the captures share draw, which clears the target and
 * runs the scene, the UI and the overlay in that order. All GL work depends on gpu_, which is set
 * only when there is a window and the shaders built, so without it the entry points return early.
 * lastFrame_ is refilled by each draw.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/gpu_textures.h"
#include "engine/render/quad_pass.h"
#include "engine/render/scene_pass.h"
#include "engine_interface/log.h"
#include "engine_interface/render.h"
#include "engine_interface/screen.h"

namespace engine {

struct Renderer::Gpu {
    render::GpuTextures textures;
    render::ScenePass scene;
    render::QuadPass quads;
};

Renderer::Renderer(Window* window) : window_(window) {
    if (!window_) return;
    auto gpu = std::make_unique<Gpu>();
    gpu->textures.create();
    // The passes stay in a local until both are ready, so gpu_ is not seen half built. The second
    // create is skipped if the first fails; destroying the quad pass is still fine, as its names
    // are then 0.
    if (!gpu->scene.create(window_->isGles()) || !gpu->quads.create(window_->isGles())) {
        log::error("RENDER", "shaders did not build; nothing will be drawn");
        gpu->scene.destroy();
        gpu->quads.destroy();
        gpu->textures.destroy();
        return;
    }
    gpu_ = std::move(gpu);
}

Renderer::~Renderer() {
    shutdown();
}

// Issues GL calls, so the window's context must still exist. The reset makes a second call, such
// as the destructor's, return at once.
void Renderer::shutdown() {
    if (!gpu_) return;
    gpu_->scene.destroy();
    gpu_->quads.destroy();
    gpu_->textures.destroy();
    gpu_.reset();
}

void Renderer::render() {
    if (!gpu_) return;
    drawFrame();
    // Captures draw the same frame again off-screen and rebind the window's framebuffer
    // afterwards. A capture that fails is logged and dropped with the rest of the queue.
    for (const Capture& c : captures_)
        capture(c.path, c.sizeFactor);
    captures_.clear();
    window_->present();
}

void Renderer::drawFrame() {
    // Going on with a height of 0 would also divide by zero in the aspect ratio.
    if (!gpu_ || window_->pixelWidth() == 0 || window_->pixelHeight() == 0) return;  // minimised
    // Must come before draw, which takes the UI's coordinate space from the screen size.
    screen::setSize(window_->pixelWidth(), window_->pixelHeight());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    draw(screen::width(), screen::height());
}

// Draws into whichever framebuffer the caller has bound. The target size sets the viewport and the
// camera's aspect, while the UI keeps the screen's coordinates and is stretched to fit.
void Renderer::draw(int targetWidth, int targetHeight) {
    lastFrame_ = {};
    gpu_->textures.deleteReleased();
    glViewport(0, 0, targetWidth, targetHeight);
    const Camera* camera = render::currentCamera(world());
    const Color clear = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    // The quad pass leaves depth writes off, and glClear would then skip the depth buffer.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Mat4 viewProjection{1};
    if (camera) {
        // Belongs between the clear, which would wipe its marks, and the scene, which is tested
        // against them.
        gpu_->quads.hideCovered(drawList_, screen::width(), screen::height(), targetWidth,
                                targetHeight);
        viewProjection = camera->projectionMatrix(float(targetWidth) / float(targetHeight)) *
                         camera->viewMatrix();
        // A camera is live, so the world has its live components.
        gpu_->scene.draw(*world().module<render::LiveComponents>(), viewProjection,
                         camera->transform().position(), float(targetHeight), gpu_->textures,
                         lastFrame_);
    }
    // Without a camera the screen batches are still drawn, over black.
    gpu_->quads.draw(drawList_, camera ? &viewProjection : nullptr, screen::width(),
                     screen::height(), gpu_->textures, lastFrame_);
    if (overlay_) overlay_->draw(targetWidth, targetHeight);
}

// Used when a capture is queued, so that the caller hears of a refusal at once, and again when it
// is taken.
bool Renderer::canCapture(const std::string& path, int sizeFactor) const {
    if (!gpu_) {
        log::error("RENDER", "nothing is drawn here (headless), so '{}' is not captured", path);
        return false;
    }
    if (sizeFactor < 1) {
        log::error("RENDER", "size factor {} for '{}' is below 1", sizeFactor, path);
        return false;
    }
    return true;
}

bool Renderer::requestCapture(std::string path, int sizeFactor) {
    if (!canCapture(path, sizeFactor)) return false;
    captures_.push_back({std::move(path), sizeFactor});
    return true;
}

bool Renderer::capture(const std::string& path, int sizeFactor) {
    if (!canCapture(path, sizeFactor)) return false;
    screen::setSize(window_->pixelWidth(), window_->pixelHeight());
    // A 1280 x 720 screen at factor 2 gives 2560 x 1440.
    const int width = screen::width() * sizeFactor, height = screen::height() * sizeFactor;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        log::error("RENDER", "a {}x{} capture for '{}' is over the GPU's limit of {}", width,
                   height, path, maxSize);
        return false;
    }

    // An off-screen target with its own colour and depth storage, as the scene needs a depth test
    // here too.
    GLuint framebuffer = 0, buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);

    bool written = false;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("RENDER", "no off-screen target of {}x{} for '{}'", width, height, path);
    } else {
        draw(width, height);
        // Widening to size_t before multiplying keeps large captures from overflowing int.
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL rows run bottom-up; PNG rows top-down.
        stbi_flip_vertically_on_write(1);
        written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
        // The flip is a global setting of the library, so it is put back for other users.
        stbi_flip_vertically_on_write(0);
        if (!written) log::error("RENDER", "could not write the capture '{}'", path);
    }
    // Reached on success and failure alike: later drawing must go to the window again, and the
    // buffers are freed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    return written;
}

void Renderer::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const {
    // Sized and zeroed first, so a headless caller still gets a full block, of transparent black.
    rgba.assign(size_t(width) * height * 4, 0);
    if (!gpu_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rgba.size());
    // GL counts rows from the bottom: in a window 600 high, a block 50 high at y = 100 starts at
    // row 450.
    glReadPixels(x, window_->pixelHeight() - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    const size_t row = size_t(width) * 4;
    // Reverses the row order: the first row read, the lowest, becomes the last of the result.
    for (int r = 0; r < height; ++r)
        std::copy_n(bottomUp.begin() + r * row, row, rgba.begin() + (height - 1 - r) * row);
}

}  // namespace engine

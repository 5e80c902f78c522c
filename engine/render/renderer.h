#pragma once
// The renderer module: draws the live camera's view of the scene, then the UI's draw list, into
// the window each frame; takes screen captures. Without a window (headless) it keeps the draw
// list and draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_stats.h"

namespace engine {

class Window;

/// Drawn over everything else of a frame, also into captures (a developer's tool).
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    /// Draws into the bound target of `width` x `height` pixels.
    virtual void draw(int width, int height) = 0;
};

class Renderer : public Module {
public:
    explicit Renderer(Window* window);  ///< nullptr: headless.
    ~Renderer() override;

    /// Filled by the UI each frame before rendering (clear and refill in afterLateUpdate).
    DrawList& uiDrawList() { return drawList_; }
    bool drawing() const { return gpu_ != nullptr; }  ///< A window and working shaders.
    Window* window() const { return window_; }        ///< nullptr when headless.

    void render() override;  ///< Draws the frame, writes requested captures, presents.
    void shutdown() override;

    /// Draws the frame into the window's back buffer without presenting it.
    void drawFrame();
    /// Queues a capture written at the end of this frame's render; false (logged) if not drawing.
    bool requestCapture(std::string path, int sizeFactor);
    /// Draws the frame off-screen at sizeFactor times the window's size and writes it as PNG.
    bool capture(const std::string& path, int sizeFactor);
    /// Pixels of the back buffer (after drawFrame), RGBA rows from the top, origin top-left.
    void readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const;
    /// Draws `overlay` last in every frame from now on; nullptr: none.
    void setOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }
    /// What the last drawn frame (or capture) drew; all zero headless.
    const render::DrawStats& lastFrame() const { return lastFrame_; }

private:
    struct Gpu;
    struct Capture {
        std::string path;
        int sizeFactor;
    };
    void draw(int targetWidth, int targetHeight);
    bool canCapture(const std::string& path, int sizeFactor) const;

    Window* window_;
    std::unique_ptr<Gpu> gpu_;
    DrawList drawList_;
    render::DrawStats lastFrame_;
    std::vector<Capture> captures_;
    ScreenOverlay* overlay_ = nullptr;
};

}  // namespace engine

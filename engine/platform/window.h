#pragma once
// The app's window with its OpenGL ES 3.0 context (SDL2), and the pace of presented frames.
#include <chrono>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Shopkeep";
    int width = 1280;         ///< Points; landscape by default.
    int height = 720;         ///< Points.
    bool fullscreen = false;  ///< Borderless at the desktop's size.
    bool vsync = true;        ///< Swaps wait for the display where the driver allows it.
    int frameCap = 60;  ///< Frames per second at most, also where vsync does not block; 0: none.
};

class Window {
public:
    /// Opens the window with its GL context current; nullptr (logged) when that fails.
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int pixelWidth() const;   ///< Drawable width in pixels (HiDPI aware).
    int pixelHeight() const;  ///< Drawable height in pixels.
    void setFullscreen(bool fullscreen);
    void setFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond; }  ///< 0: none.
    bool isGles() const { return gles_; }              ///< false: the desktop GL 3.3 core fallback.
    SDL_Window* sdlWindow() const { return window_; }  ///< For tools that draw into it.
    void* glContext() const { return context_; }
    /// Shows the drawn frame, then sleeps out what is left of the frame cap's period.
    void present();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    int frameCap_ = 0;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine

#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <thread>

#include "engine/platform/app_loop.h"
#include "engine_interface/log.h"

namespace engine {

namespace {

// ES 3.0 as on the phones; desktop drivers without ES get 3.3 core (same shader bodies).
SDL_GLContext createContext(SDL_Window* window, bool& gles) {
    struct Attempt {
        int profile, major, minor;
    };
    for (Attempt a :
         {Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            gles = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
            return context;
        }
        log::warning("WINDOW", "no GL {}{}.{} context: {}",
                     (a.profile == SDL_GL_CONTEXT_PROFILE_ES ? "ES " : ""), a.major, a.minor,
                     SDL_GetError());
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("WINDOW", "SDL video did not start: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        log::error("WINDOW", "could not open a {}x{} window: {}", options.width, options.height,
                   SDL_GetError());
        return nullptr;  // the destructor closes SDL video
    }
    w->context_ = createContext(w->window_, w->gles_);
    if (!w->context_) {
        log::error("WINDOW", "no usable GL context; the window is closed");
        return nullptr;  // the destructor closes the window and SDL video
    }
    if (!w->gles_) log::info("WINDOW", "using the desktop GL 3.3 core fallback");
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        log::info("WINDOW", "no vsync ({}); the frame cap paces frames", SDL_GetError());
    w->frameCap_ = options.frameCap;
    w->nextFrame_ = std::chrono::steady_clock::now();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user lets it release what it holds for the whole process (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warning("WINDOW", "fullscreen switch failed: {}", SDL_GetError());
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // Where the app loop keeps the pace (the browser's animation frames), a frame never sleeps.
    if (frameCap_ <= 0 || platform::appLoopPacesFrames()) return;
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / frameCap_));
    nextFrame_ += period;
    const auto now = steady_clock::now();
    // A frame that ran long starts a new schedule instead of being made up for with no sleep.
    if (nextFrame_ < now)
        nextFrame_ = now;
    else
        std::this_thread::sleep_until(nextFrame_);
}

}  // namespace engine

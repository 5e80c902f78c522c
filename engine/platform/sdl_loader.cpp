// SDL2 and SDL2_mixer, loaded when first called: a window, its input and the sound device are
// the only users, so a headless run never maps them, nor the seventy libraries they bring
// (display servers, sound servers, MIDI synthesis), which was most of its start-up.
//
// Each function the engine calls is defined here with SDL's own declaration and forwards to the
// library's, looked up once. A library that cannot be loaded stops the program with its name, as
// the system's loader would have done at start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSdl = "libSDL2-2.0.so.0";
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

void* symbol(const char* file, const char* name) {
    // RTLD_GLOBAL: the mixer's own calls into SDL find the library loaded here.
    void* library = dlopen(file, RTLD_NOW | RTLD_GLOBAL);
    void* found = library ? dlsym(library, name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "PLATFORM: cannot load %s from %s: %s\n", name, file, dlerror());
        std::abort();
    }
    return found;
}

}  // namespace

// One forwarder: `ret name params` as SDL declares it, called with `args`.
#define SHOPKEEP_FORWARD(file, ret, name, params, args)                                       \
    extern "C" ret SDLCALL name params {                                                      \
        static const auto real = reinterpret_cast<ret(SDLCALL*) params>(symbol(file, #name)); \
        return real args;                                                                     \
    }

SHOPKEEP_FORWARD(kSdl, const char*, SDL_GetError, (void), ())
SHOPKEEP_FORWARD(kSdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
SHOPKEEP_FORWARD(kSdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SHOPKEEP_FORWARD(kSdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
SHOPKEEP_FORWARD(kSdl, void, SDL_Quit, (void), ())
SHOPKEEP_FORWARD(kSdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
SHOPKEEP_FORWARD(kSdl, SDL_bool, SDL_SetHintWithPriority,
                 (const char* name, const char* value, SDL_HintPriority priority),
                 (name, value, priority))
SHOPKEEP_FORWARD(kSdl, const char*, SDL_GetHint, (const char* name), (name))
SHOPKEEP_FORWARD(kSdl, SDL_bool, SDL_ResetHint, (const char* name), (name))
SHOPKEEP_FORWARD(kSdl, SDL_PowerState, SDL_GetPowerInfo, (int* secs, int* pct), (secs, pct))
SHOPKEEP_FORWARD(kSdl, int, SDL_PollEvent, (SDL_Event * event), (event))
// Window and GL context
SHOPKEEP_FORWARD(kSdl, SDL_Window*, SDL_CreateWindow,
                 (const char* title, int x, int y, int w, int h, Uint32 flags),
                 (title, x, y, w, h, flags))
SHOPKEEP_FORWARD(kSdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
SHOPKEEP_FORWARD(kSdl, SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
SHOPKEEP_FORWARD(kSdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h),
                 (window, w, h))
SHOPKEEP_FORWARD(kSdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags),
                 (window, flags))
SHOPKEEP_FORWARD(kSdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
SHOPKEEP_FORWARD(kSdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
SHOPKEEP_FORWARD(kSdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SHOPKEEP_FORWARD(kSdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h),
                 (window, w, h))
SHOPKEEP_FORWARD(kSdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
SHOPKEEP_FORWARD(kSdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
// Input
SHOPKEEP_FORWARD(kSdl, SDL_Window*, SDL_GetMouseFocus, (void), ())
SHOPKEEP_FORWARD(kSdl, int, SDL_SetRelativeMouseMode, (SDL_bool enabled), (enabled))
SHOPKEEP_FORWARD(kSdl, void, SDL_StartTextInput, (void), ())
SHOPKEEP_FORWARD(kSdl, void, SDL_StopTextInput, (void), ())
SHOPKEEP_FORWARD(kSdl, SDL_GameController*, SDL_GameControllerOpen, (int index), (index))
SHOPKEEP_FORWARD(kSdl, void, SDL_GameControllerClose, (SDL_GameController * pad), (pad))
SHOPKEEP_FORWARD(kSdl, Sint16, SDL_GameControllerGetAxis,
                 (SDL_GameController * pad, SDL_GameControllerAxis axis), (pad, axis))
SHOPKEEP_FORWARD(kSdl, SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * pad),
                 (pad))
SHOPKEEP_FORWARD(kSdl, const char*, SDL_GameControllerName, (SDL_GameController * pad), (pad))
SHOPKEEP_FORWARD(kSdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick),
                 (joystick))
// Sound
SHOPKEEP_FORWARD(kSdl, const char*, SDL_GetCurrentAudioDriver, (void), ())
SHOPKEEP_FORWARD(kSdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
SHOPKEEP_FORWARD(kMixer, int, Mix_Init, (int flags), (flags))
SHOPKEEP_FORWARD(kMixer, void, Mix_Quit, (void), ())
SHOPKEEP_FORWARD(kMixer, int, Mix_OpenAudioDevice,
                 (int frequency, Uint16 format, int channels, int chunk, const char* device,
                  int allowedChanges),
                 (frequency, format, channels, chunk, device, allowedChanges))
SHOPKEEP_FORWARD(kMixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * source, int freeSource),
                 (source, freeSource))
SHOPKEEP_FORWARD(kMixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
SHOPKEEP_FORWARD(kMixer, int, Mix_AllocateChannels, (int channels), (channels))
SHOPKEEP_FORWARD(kMixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                 (channel, chunk, loops))
SHOPKEEP_FORWARD(kMixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
SHOPKEEP_FORWARD(kMixer, int, Mix_HaltChannel, (int channel), (channel))
SHOPKEEP_FORWARD(kMixer, void, Mix_CloseAudio, (void), ())

#pragma once
// The tools for the authors of scene data that a run of the program gets: live reload while
// playing (with --assets DIR, or the built-in folder in a development build; not while
// recording, so that a recording replays), the inspector in a window of a development build,
// and the session recorder with --record.
#include <SDL.h>

#include <memory>

#include "app/app_options.h"
#include "engine/core/world.h"

namespace engine {
class Window;
class LiveReload;
class Inspector;
}  // namespace engine
class SessionRecorder;

struct AuthoringTools {
    engine::LiveReload* liveReload = nullptr;
    engine::Inspector* inspector = nullptr;  ///< Only in development builds.
    SessionRecorder* recorder = nullptr;

    /// The inspector's share of the window's events: true when the game must not see `event`.
    bool handleEvent(const SDL_Event& event);
};

/// Adds the tools this run gets to the world, after the engine's modules; false with `problem`
/// when the recording cannot be written.
bool addAuthoringTools(engine::World& world, const AppOptions& options, engine::Window* window,
                       AuthoringTools& tools, std::string& problem);

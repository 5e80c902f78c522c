/*
 * Picks the authoring tools for this run from the options and the kind of build. The world owns
 * the modules, and AuthoringTools only keeps pointers to them. The recorder is added before the
 * inspector, because the inspector's edits are passed on to it.
 */
#include "app/authoring_tools.h"

#include "app/session_recorder.h"
#include "engine/authoring/live_reload.h"
#if SHOPKEEP_DEV_TOOLS
#include "engine/authoring/inspector.h"
#endif

bool AuthoringTools::handleEvent(const SDL_Event& event) {
#if SHOPKEEP_DEV_TOOLS
    return inspector && inspector->handleEvent(event);
#else
    return false;
#endif
}

bool addAuthoringTools(engine::World& world, const AppOptions& options, engine::Window* window,
                       AuthoringTools& tools, std::string& problem) {
    const bool playing = options.script.empty();
    // The paths are compared as text, so the built-in folder spelled another way counts as the
    // author's own.
    const bool ownAssets = options.assetsDir != SHOPKEEP_ASSETS_DIR;
    if (playing && options.record.empty() && (ownAssets || SHOPKEEP_DEV_TOOLS))
        tools.liveReload =
            &world.addModule(std::make_unique<engine::LiveReload>(world.options().assetsFolder));
    if (!options.record.empty()) {
        auto recorder = std::make_unique<SessionRecorder>(options.record, options.frameTime);
        // Checked before the module joins the world, so a recording that cannot be written adds no
        // recorder.
        if (!recorder->ok()) {
            problem = recorder->problem();
            return false;
        }
        tools.recorder = &world.addModule(std::move(recorder));
    }
#if SHOPKEEP_DEV_TOOLS
    if (window) {
        tools.inspector = &world.addModule(std::make_unique<engine::Inspector>(*window));
        // The lambda copies the pointer, as this local is gone by the time an edit arrives.
        // Without --record it is null and no edit handler is set.
        if (SessionRecorder* recorder = tools.recorder)
            tools.inspector->edited = [recorder](const engine::Object& o,
                                                 const engine::Component* c,
                                                 const std::string& path, const engine::Json& v) {
                recorder->edited(o, c, path, v);
            };
    }
#endif
    return true;
}

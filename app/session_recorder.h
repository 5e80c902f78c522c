#pragma once
// --record FILE: the session as it is played, written as a playtest script. It opens with what
// makes the game start the same way (the generator's seed, the frame time, the screen, every
// stored setting, the first scene); then come the inputs as the game took them, frame by frame
// (`key`, `hold`, `key-down`/`key-up`, `pointer`, `type`, with `frames` between), the changes
// made in the inspector (`set-field`), and at the end an `expect-` line for the scene and for
// each stored setting that changed. Played back with --headless --script on a fresh data folder,
// it reaches the same end. While recording, every frame is the frame time long, whatever the
// clock says, so that the replay's frames are the session's.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/module.h"
#include "engine/input/input_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/json_text.h"

class SessionRecorder : public engine::Module {
public:
    /// Opens `path`; `problem` is set when it cannot be written.
    SessionRecorder(const std::string& path, float frameTime);

    bool ok() const { return bool(out_); }
    const std::string& problem() const { return problem_; }
    /// Seeds the generator with `seed` and writes the opening; call before `scene` is loaded.
    void begin(uint64_t seed, const std::string& scene);
    /// A change the inspector made: of a component's value, or with none of the object's own.
    void edited(const engine::Object& object, const engine::Component* component,
                const std::string& path, const engine::Json& value);

    void beginFrame() override;  ///< The frame's input, as the input module applied it.
    void shutdown() override;    ///< Writes the end.

private:
    using Event = engine::InputModule::Queued;
    void line(const std::string& text);
    void flushFrames();
    void closeHeld();
    std::string eventLine(const Event& e);
    std::string secondsFor(long frames) const;

    std::ofstream out_;
    std::string problem_;
    float frameTime_;
    std::vector<std::pair<std::string, engine::PrefsStore::Value>> start_;
    long frames_ = 0;                 ///< Frames stepped since the last `frames` line.
    std::vector<std::string> lines_;  ///< The lines of this frame's events.
    /// A key that went down alone and nothing since: a `key` or `hold` if it goes up alone.
    int heldKey_ = -1;
    long heldFrames_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool leftHeld_ = false;  ///< The mouse's left button, as the events so far leave it.
    bool begun_ = false, finished_ = false;
};

#pragma once
// Live reload: scene, template and settings files changed while the game runs are checked by
// the strict loader and, when every one is good, the running scene is reloaded in place
// (ReloadKeep says what stays as it was). A file that fails changes nothing in the running game;
// its fault (file, JSON path, what was wrong) stays on screen until a change fixes it.
// The assets folder is watched through the platform's file notifications, polled at the start
// of each frame on the main thread: a frame without changes costs one read that finds nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/authoring/file_watch.h"
#include "engine/authoring/reload_keep.h"
#include "engine/core/module.h"
#include "engine_interface/math.h"

namespace engine {

class LiveReload : public Module {
public:
    /// Watches the scenes, templates and settings of `assetsFolder`, the world's own.
    explicit LiveReload(std::string assetsFolder);

    /// Takes the files changed since the last frame (the work of filesChanged), and shows the
    /// faults that keep changes out.
    void beginFrame() override;
    /// Puts back what a reload in this frame keeps, once the new scene has started.
    void afterStarts() override;

    /// Checks `files` ("templates/NAME.json", ...) and, when all are good and the running scene
    /// uses any of them, reloads it in place; false when a fault keeps them out.
    bool filesChanged(const std::vector<std::string>& files);
    /// The faults that keep changed files out, one a line ("FILE: JSON PATH: what was wrong");
    /// empty when every change was taken.
    std::string faults() const;
    bool watching() const { return watch_.watching(); }
    unsigned reloads() const { return reloads_; }  ///< Reloads in place so far.

private:
    bool reload(const std::vector<std::string>& files);
    void showFaults();

    std::string assets_;
    FileWatch watch_;
    std::map<std::string, std::string> faults_;       ///< By changed file; the scene's under "".
    std::map<std::string, std::string> shownFaults_;  ///< What shownLines_ were laid out for.
    std::vector<std::string> shownLines_;
    Vec2 shownFor_{0, 0};  ///< The screen they were laid out for.
    ReloadKeep keep_;
    bool restorePending_ = false;
    unsigned reloads_ = 0;
};

}  // namespace engine

#include "engine/authoring/live_reload.h"

#include <algorithm>
#include <chrono>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/settings_asset.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/log.h"
#include "engine_interface/screen.h"

namespace engine {
namespace {

enum class AssetKind { Scene, Template, Settings, Other };

AssetKind kindOf(const std::string& file) {
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) return AssetKind::Other;
    if (file.starts_with("scenes/")) return AssetKind::Scene;
    if (file.starts_with("templates/")) return AssetKind::Template;
    if (file.starts_with("settings/")) return AssetKind::Settings;
    return AssetKind::Other;
}

// Lines of at most `width` characters, broken after a space or '/' where one is near.
std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > width) {
            end = start + width;
            const size_t cut = text.find_last_of(" /", end - 1);
            if (cut != std::string::npos && cut > start + width / 2) end = cut + 1;
        }
        lines.push_back(text.substr(start, end - start));
        start = end < text.size() && text[end] == '\n' ? end + 1 : end;
    }
    return lines;
}

}  // namespace

LiveReload::LiveReload(std::string assetsFolder)
    : assets_(std::move(assetsFolder)), watch_(assets_, {"scenes", "templates", "settings"}) {
    if (!watch_.watching()) log::warning("AUTHORING", "live reload is off: {}", watch_.problem());
}

void LiveReload::beginFrame() {
    restorePending_ = false;  // a reload's new scene had its starts in the frame before
    if (const auto& changed = watch_.changed(); !changed.empty()) filesChanged(changed);
    if (!faults_.empty()) showFaults();
}

void LiveReload::afterStarts() {
    if (!restorePending_) return;
    keep_.restore(world());
    restorePending_ = false;
}

std::string LiveReload::faults() const {
    std::string all;
    for (const auto& [file, fault] : faults_)
        all += (all.empty() ? "" : "\n") + fault;
    return all;
}

bool LiveReload::filesChanged(const std::vector<std::string>& files) {
    std::vector<std::string> assets;
    for (const std::string& f : files)
        if (kindOf(f) != AssetKind::Other) assets.push_back(f);
    if (assets.empty()) return true;
    const auto began = std::chrono::steady_clock::now();
    const bool taken = reload(assets);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (taken)
        log::info("AUTHORING", "{} changed: '{}' reloaded in place in {:.1f} ms", assets.front(),
                  world().activeSceneName(), ms);
    else
        log::error("AUTHORING", "{} changed, and is kept out: {}", assets.front(), faults());
    return taken;
}

bool LiveReload::reload(const std::vector<std::string>& files) {
    auto* loader = dynamic_cast<JsonSceneLoader*>(world().sceneLoader());
    if (!loader) {
        faults_[""] = "live reload needs the scene loader of JSON files";
        return false;
    }
    const std::string scene = world().activeSceneName();
    // Every template is read again, so that one inside another changes with it; until the
    // change is taken, the ones read before stay aside, to be put back if it is not.
    JsonSceneLoader::Templates before = loader->forgetTemplates();
    bool reloadScene = false;
    for (const std::string& file : files) {
        const AssetKind kind = kindOf(file);
        const bool running = file == "scenes/" + scene + ".json";  // checked by its build below
        std::string fault = kind == AssetKind::Settings ? checkSettingsFile(assets_, file)
                            : running                   ? std::string()
                                                        : loader->check(file);
        if (fault.empty())
            faults_.erase(file);
        else
            faults_[file] = fault;
        reloadScene = reloadScene || kind != AssetKind::Scene || running;
    }
    faults_.erase("");
    std::vector<Object*> roots;
    bool good = std::none_of(files.begin(), files.end(),
                             [&](const std::string& f) { return faults_.count(f) > 0; });
    if (good && reloadScene && !scene.empty()) {
        std::string fault;
        good = loader->buildScene(scene, roots, fault);
        if (!good) faults_[""] = fault;
    }
    for (const std::string& file : files)
        if (good && kindOf(file) == AssetKind::Settings)
            if (std::string fault = reloadSharedSettings(assets_, file); !fault.empty()) {
                faults_[file] = fault;
                good = false;
            }
    if (!good || !reloadScene || scene.empty()) {
        for (Object* r : roots)
            World::discardDormant(r);
        loader->restoreTemplates(std::move(before));
        return good;
    }

    keep_.capture(world());
    // Objects kept across scene changes stay, as copies of their templates read again; one whose
    // own template changed goes with the scene and is made anew from the new one.
    for (Object* root : world().roots()) {
        const Object* origin = World::originOf(*root);
        if (!root->isKept() || !origin) continue;
        auto named = std::find_if(before.begin(), before.end(),
                                  [&](const auto& entry) { return entry.second == origin; });
        if (named == before.end()) continue;
        const std::string file = "templates/" + named->first + ".json";
        if (std::find(files.begin(), files.end(), file) != files.end())
            world().releaseKept(*root);
        else if (const Object* again = loader->loadTemplate(named->first))
            world().rebindKept(*root, *again);
    }
    loader->retireTemplates(std::move(before));
    world().replaceScene(roots, scene);
    keep_.restore(world());  // again once the new scene's components have started
    restorePending_ = true;
    ++reloads_;
    return true;
}

void LiveReload::showFaults() {
    UiModule* ui = world().module<UiModule>();
    if (!ui) return;
    // Top centre, clear of the corners where the game keeps its coins and its pause button.
    const float w = float(screen::width()), h = float(screen::height());
    const float font = std::max(14.f, h / 40.f), line = font * 1.35f;
    const Rect box{w * 0.3f, line * 0.5f, w * 0.55f, 0};
    // Laid out again only when the faults or the screen change: a frame allocates nothing.
    if (shownFor_ != Vec2{w, h} || shownFaults_ != faults_) {
        shownFor_ = {w, h};
        shownFaults_ = faults_;
        shownLines_ = {"Live reload: this change is kept out; the game runs on as it was"};
        for (std::string& l : wrap(faults(), size_t(box.width / (font * 0.55f))))
            shownLines_.push_back(std::move(l));
    }
    ui->guiPanel({box.x, box.y, box.width, line * (float(shownLines_.size()) + 0.5f)},
                 {0.45f, 0.05f, 0.05f, 0.95f});
    for (size_t i = 0; i < shownLines_.size(); ++i)
        ui->guiLabel({box.x, box.y + line * (float(i) + 0.25f), box.width, line}, shownLines_[i],
                     font, i == 0 ? Color{1, 0.85f, 0.4f, 1} : Color{});
}

}  // namespace engine

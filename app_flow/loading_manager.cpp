/*
 * Turns a stored scene name into one that can be loaded and starts a single routine to load it.
 * start picks the name, LoadScene lets one request through, loadableScene replaces unusable names,
 * and loading chooses between a fixed wait and a load over frames with progress shown.
 */
#include "app_flow/loading_manager.h"

#include <algorithm>

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/ad_moments.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

namespace AdsPackage {

namespace {

/// The scene to load for a stored name: the name itself when the build has it, else the main
/// menu (a name of an older version, a damaged store), else the gameplay scene (a build without
/// menus). The two loading scenes are never a target: they would load each other for ever.
std::string loadableScene(const std::string& wanted) {
    const std::string& mainMenu = PrefsConstants::MAIN_MENU_SCENE_NAME();
    // The loading scenes are ruled out by name, because the test for existence alone would accept
    // them.
    const bool isLoadingScene = wanted == PrefsConstants::LOADING_SCENE_NAME() ||
                                wanted == PrefsConstants::START_UP_LOADING_SCENE_NAME();
    if (!isLoadingScene && engine::scenes::exists(wanted)) return wanted;
    // When the main menu itself was wanted, this message is skipped and the one below reports its
    // absence.
    if (wanted != mainMenu)
        engine::log::error("FLOW", "'{}' is no scene to load; loading the main menu '{}'", wanted,
                           mainMenu);
    if (engine::scenes::exists(mainMenu)) return mainMenu;
    const std::string& gamePlay = PrefsConstants::GAMEPLAY_SCENE_NAME();
    engine::log::error("FLOW", "the build has no main menu '{}'; loading '{}'", mainMenu, gamePlay);
    // The last resort is returned without testing that it exists.
    return gamePlay;
}

}  // namespace

void LoadingManager::start() {
    // At start-up the stored name is overwritten, so a target left from an earlier run isn't
    // opened instead of the main menu.
    if (engine::scenes::activeName() == PrefsConstants::START_UP_LOADING_SCENE_NAME())
        engine::prefs::setString(PrefsConstants::AFTER_LOADING_SCENE_NAME,
                                 PrefsConstants::MAIN_MENU_SCENE_NAME());
    LoadScene(engine::prefs::getString(PrefsConstants::AFTER_LOADING_SCENE_NAME,
                                       PrefsConstants::MAIN_MENU_SCENE_NAME()));
}

void LoadingManager::LoadScene(const std::string& sceneName) {
    if (loading_) return;
    // Nothing here sets the flag back, so this component accepts one load in its lifetime.
    loading_ = true;
    startRoutine(loading(loadableScene(sceneName)));
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// string could dangle after the first co_await.
engine::Routine LoadingManager::loading(std::string sceneName) {
    if (sceneName == PrefsConstants::MAIN_MENU_SCENE_NAME()) {
        setLoadingDetails(false);
        co_await engine::wait::seconds(kFixedWaitSeconds);
        engine::scenes::load(sceneName);
        co_return;
    }
    if (sceneName == PrefsConstants::GAMEPLAY_SCENE_NAME()) {
        announceLoading();
        setLoadingDetails(showLoadingText);
        co_await engine::wait::seconds(kFixedWaitSeconds);
        engine::scenes::load(sceneName);
        co_return;
    }
    // Other scenes load over several frames. The loop shows the progress once a frame and ends
    // when done is set, so the last figure on screen may be below 100%.
    std::shared_ptr<const engine::scenes::AsyncLoad> load = engine::scenes::loadAsync(sceneName);
    setActive(loadingScreen, true);
    while (!load->done) {
        if (load->failed) {
            // A scene file the build has but cannot read: the menu rather than a screen that
            // waits for ever.
            engine::log::error("FLOW", "loading '{}' failed; loading the main menu '{}'", sceneName,
                               PrefsConstants::MAIN_MENU_SCENE_NAME());
            engine::scenes::load(PrefsConstants::MAIN_MENU_SCENE_NAME());
            co_return;
        }
        showProgress(load->progress);
        co_await engine::wait::frame();
    }
}

void LoadingManager::showProgress(float progress) {
    // Clamped here for the slider; percentageText clamps again because it can be called on its
    // own.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (auto* bar = slider.get()) bar->setValue(progress);
    setText(loadingPercentage, percentageText(progress));
}

std::string LoadingManager::percentageText(float progress) {
    // The cast drops the fraction, so 0.999 gives "99%" and "100%" appears only at full progress.
    return std::to_string(int(std::clamp(progress, 0.0f, 1.0f) * 100)) + "%";
}

// Works on the objects that carry the slider and the text, and skips whichever isn't set. Loads
// over frames don't call it.
void LoadingManager::setLoadingDetails(bool boolean) {
    if (auto* bar = slider.get()) bar->object().setActive(boolean);
    if (auto* text = loadingPercentage.get()) text->object().setActive(boolean);
}

void LoadingManager::reflect(engine::Reflect<LoadingManager>& r) {
    r.field<&LoadingManager::loadingScreen>("loadingScreen")
        .field<&LoadingManager::slider>("slider")
        .field<&LoadingManager::loadingPercentage>("loadingPercentage")
        .field<&LoadingManager::showLoadingText>("showLoadingText")
        .op<&LoadingManager::LoadScene>("LoadScene")
        .op<&LoadingManager::setLoadingDetails>("setLoadingDetails");
}

}  // namespace AdsPackage

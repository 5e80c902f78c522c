/*
 * Changes scene by way of the loading scene; the target's name is stored before the load is asked
 * for, so it is there to read.
 */
#include "app_flow/scene_change.h"

#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

void loadThroughLoadingScene(std::string_view sceneName) {
    engine::prefs::setString(PrefsConstants::AFTER_LOADING_SCENE_NAME, sceneName);
    engine::scenes::load(PrefsConstants::LOADING_SCENE_NAME());
}

}  // namespace AdsPackage

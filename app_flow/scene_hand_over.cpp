/*
 * Sends the app to another scene through the loading scene, one change at a time.
 */
#include "app_flow/scene_hand_over.h"

#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "game_common/prefs_constants.h"

namespace AdsPackage {

bool loadThroughLoadingScene(const std::string& target) {
    // Checked before the write, so a refused call leaves the earlier target stored.
    if (engine::scenes::loadPending()) return false;
    engine::prefs::setString(PrefsConstants::AFTER_LOADING_SCENE_NAME, target);
    engine::scenes::load(PrefsConstants::LOADING_SCENE_NAME());
    return true;
}

}  // namespace AdsPackage

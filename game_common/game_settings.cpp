/*
 * Gives the settings by two routes under one asset name: Load makes a separate record that its
 * caller owns, while Instance hands out the shared one behind the header's getters and setters.
 */
#include "game_common/game_settings.h"

#include "engine_interface/settings.h"

namespace AdsPackage {

std::unique_ptr<GameSettings> GameSettings::Load() {
    auto loaded = engine::settings::load<GameSettings>(gameSettingsAssetName);
    // A load that gives null is replaced by a record of the member defaults, so the caller gets a
    // usable object either way.
    return loaded ? std::move(loaded) : std::make_unique<GameSettings>();
}

GameSettings& GameSettings::Instance() {
    // One record for the whole run, which live reload keeps up to date with its file.
    static GameSettings& instance = engine::settings::shared<GameSettings>(gameSettingsAssetName);
    return instance;
}

void GameSettings::reflect(engine::Reflect<GameSettings>& r) {
    // These strings are the field names in the settings file, so renaming one cuts it off from
    // files already written. The change counter is left out because it describes the run, not the
    // asset.
    r.field<&GameSettings::mainMenuSceneName>("mainMenuSceneName")
        .field<&GameSettings::loadingSceneName>("loadingSceneName")
        .field<&GameSettings::levelSelectionSceneName>("levelSelectionSceneName")
        .field<&GameSettings::garageSceneName>("garageSceneName")
        .field<&GameSettings::gamePlaySceneName>("gamePlaySceneName")
        .field<&GameSettings::startupLoadingSceneName>("startupLoadingSceneName")
        .field<&GameSettings::gameCompleteSceneName>("gameCompleteSceneName")
        .field<&GameSettings::pausedTimeScale>("pausedTimeScale")
        .field<&GameSettings::resumedTimeScale>("resumedTimeScale")
        .field<&GameSettings::buttonClickSound>("buttonClickSound")
        .field<&GameSettings::coinsCountingSound>("coinsCountingSound")
        .field<&GameSettings::successfulEventSound>("successfulEventSound")
        .field<&GameSettings::unsuccessfulEventSound>("unsuccessfulEventSound");
}

}  // namespace AdsPackage

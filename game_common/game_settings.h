/*
 * Keeps one shared settings record and puts static getters and setters in front of it, so callers
 * need no object of their own. Whichever accessor runs first causes the record to be loaded.
 * Setters go through assign, which skips equal values and counts the real writes; they change the
 * record in memory, and nothing here writes it back to the asset.
 */
#pragma once
// The app-flow settings asset "Game Settings": scene names, the two time scales and the four
// interface sounds. Loaded once by resource name; built from defaults when missing.
#include <memory>
#include <string>

#include "engine_interface/audio.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

using Clip = engine::AssetRef<engine::AudioClip>;

class GameSettings {
public:
    // The type name, the same as the class name.
    static constexpr const char* kTypeName = "GameSettings";

    // The name both Load and Instance ask for; an asset stored under another name would not be
    // found, and Load would then give the defaults.
    static constexpr const char* gameSettingsAssetName = "Game Settings";
    static constexpr const char* gameSettingsPath = "Ads Package/Resources";
    static constexpr const char* gameSettingsAssetExtension = ".asset";
    static constexpr const char* mainMenuDefaultSceneName = "MainMenu";
    static constexpr const char* levelSelectionDefaultSceneName = "LevelSelection";
    static constexpr const char* garageDefaultSceneName = "Garage";
    static constexpr const char* gamePlayDefaultSceneName = "GamePlay";
    static constexpr const char* gameCompleteDefaultSceneName = "GameComplete";
    static constexpr const char* loadingDefaultSceneName = "Loading";
    static constexpr const char* startUpLoadingDefaultSceneName = "StartupLoading";
    static constexpr float resumedDefaultTimeScale = 1.0f;
    // Slowed rather than stopped: at this scale one second of real time is 0.01 s of game time, so
    // scaled time still creeps forward during a pause.
    static constexpr float pausedDefaultTimeScale = 0.01f;

    // These initialisers are the whole content of a record built without the asset, so each name
    // and each time scale starts from its constant above.
    std::string mainMenuSceneName = mainMenuDefaultSceneName;
    std::string loadingSceneName = loadingDefaultSceneName;
    std::string levelSelectionSceneName = levelSelectionDefaultSceneName;
    std::string garageSceneName = garageDefaultSceneName;
    std::string gamePlaySceneName = gamePlayDefaultSceneName;
    std::string startupLoadingSceneName = startUpLoadingDefaultSceneName;
    std::string gameCompleteSceneName = gameCompleteDefaultSceneName;
    float pausedTimeScale = pausedDefaultTimeScale;
    float resumedTimeScale = resumedDefaultTimeScale;
    // The clips have no default constant, so without the asset they stay as an empty reference is
    // constructed.
    Clip buttonClickSound;
    Clip coinsCountingSound;
    Clip successfulEventSound;
    Clip unsuccessfulEventSound;

    /// The single instance, loaded on first use and kept until the app ends.
    static GameSettings& Instance();
    /// The "Game Settings" resource, or a settings object with the defaults when it is missing.
    static std::unique_ptr<GameSettings> Load();

    // The name getters return a reference into the shared record, not a copy: a later setter call
    // shows through it. Copy the string to keep the old value.
    static const std::string& getMainMenuSceneName() { return Instance().mainMenuSceneName; }
    static const std::string& getLevelSelectionSceneName() {
        return Instance().levelSelectionSceneName;
    }
    static const std::string& getGarageSceneName() { return Instance().garageSceneName; }
    static const std::string& getLoadingSceneName() { return Instance().loadingSceneName; }
    static const std::string& getStartupLoadingSceneName() {
        return Instance().startupLoadingSceneName;
    }
    static const std::string& getGamePlaySceneName() { return Instance().gamePlaySceneName; }
    static const std::string& getGameCompleteSceneName() {
        return Instance().gameCompleteSceneName;
    }
    // The time scales come back by value, so a caller that keeps one does not see later changes.
    static float getResumedTimeScale() { return Instance().resumedTimeScale; }
    static float getPausedTimeScale() { return Instance().pausedTimeScale; }
    static const Clip& getButtonClickSound() { return Instance().buttonClickSound; }
    static const Clip& getCoinsCountingSound() { return Instance().coinsCountingSound; }
    static const Clip& getSuccessfulEventSound() { return Instance().successfulEventSound; }
    static const Clip& getUnSuccessfulEventSound() { return Instance().unsuccessfulEventSound; }

    // For the editing tools only; each writes only when the value differs.
    static void SetMainMenuSceneName(const std::string& id) {
        // Goes through assign, as the other setters do, so that the change count stays right;
        // writing the field directly would bypass it.
        assign(Instance().mainMenuSceneName, id);
    }
    static void SetLevelSelectionSceneName(const std::string& id) {
        assign(Instance().levelSelectionSceneName, id);
    }
    static void SetGarageSceneName(const std::string& id) {
        assign(Instance().garageSceneName, id);
    }
    static void SetLoadingSceneName(const std::string& id) {
        assign(Instance().loadingSceneName, id);
    }
    static void SetStartupLoadingSceneName(const std::string& id) {
        assign(Instance().startupLoadingSceneName, id);
    }
    static void SetGamePlaySceneName(const std::string& id) {
        assign(Instance().gamePlaySceneName, id);
    }
    static void SetGameCompleteSceneName(const std::string& id) {
        assign(Instance().gameCompleteSceneName, id);
    }
    static void SetResumedTimeScale(float timeScale) {
        assign(Instance().resumedTimeScale, timeScale);
    }
    static void SetPausedTimeScale(float timeScale) {
        assign(Instance().pausedTimeScale, timeScale);
    }
    static void SetButtonClickSound(const Clip& buttonClickSound) {
        assign(Instance().buttonClickSound, buttonClickSound);
    }
    static void SetCoinsCountingSound(const Clip& coinsCountingSound) {
        assign(Instance().coinsCountingSound, coinsCountingSound);
    }
    static void SetSuccessfulEventSound(const Clip& eventSound) {
        assign(Instance().successfulEventSound, eventSound);
    }
    static void SetUnSuccessfulEventSound(const Clip& eventSound) {
        assign(Instance().unsuccessfulEventSound, eventSound);
    }

    /// Marks the asset as changed for the editor; the running game has no editor.
    void DirtyEditor() {}

    /// Number of writes the setters made; lets the editing tools tell a no-op from a change.
    int changeCount() const { return changes_; }

    static void reflect(engine::Reflect<GameSettings>& r);

private:
    // Serves the strings and the floats. It is static and counts on the shared instance, so it
    // suits only fields of that instance, which is what the setters pass.
    template <class T>
    static void assign(T& field, const T& value) {
        // The comparison is exact, for floats too. Setting "MainMenu" over the default "MainMenu"
        // returns here and leaves the count at 0; setting "Menu" goes on and makes it 1.
        if (field == value) return;
        field = value;
        ++Instance().changes_;
        Instance().DirtyEditor();
    }
    // For a clip this overload and the template match equally well, and C++ then prefers the one
    // that is not a template.
    static void assign(Clip& field, const Clip& value) {
        if (field.asset == value.asset) return;  // clips compare by identity
        field = value;
        ++Instance().changes_;
        Instance().DirtyEditor();
    }
    // Counts writes, not the difference from the file: changing a name and then changing it back
    // adds 2.
    int changes_ = 0;
};

}  // namespace AdsPackage

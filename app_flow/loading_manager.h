#pragma once
// The loading scene's manager (also the start-up scene's): reads the scene wanted under
// "SceneToLoad" and loads it, after a fixed wait for the main menu and the gameplay scene, or
// over the next frames behind a loading screen with a progress bar and a percentage.
#include <memory>
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class LoadingManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoadingManager";
    static constexpr float kFixedWaitSeconds = 2;  ///< Game seconds before the menu or play.

    engine::Ref<engine::Object> loadingScreen;  ///< Shown when a load over frames begins.
    engine::Ref<engine::Slider> slider;         ///< Progress, 0..1.
    engine::Ref<engine::Text> loadingPercentage;
    bool showLoadingText = false;  ///< Bar and percentage while the gameplay scene waits.

    /// Loads `sceneName` as the start does; a second call while one load runs does nothing.
    void LoadScene(const std::string& sceneName);
    /// Shows or hides the progress bar and the percentage together.
    void setLoadingDetails(bool boolean);
    /// A progress of 0..1 as a whole percentage, truncated: 0.456 gives "45%".
    static std::string percentageText(float progress);

    void start();
    static void reflect(engine::Reflect<LoadingManager>& r);

private:
    engine::Routine loading(std::string sceneName);
    void showProgress(float progress);

    bool loading_ = false;
};

}  // namespace AdsPackage

#pragma once
// The exit dialog that the back key opens: in the main menu its yes button quits the app,
// elsewhere it leads to the main menu; its no button closes it and play goes on.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

enum class ExitDialogScene { MainMenu = 0, OtherScene = 1 };

class ExitDialogButtonHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ExitDialogButtonHandler";
    static constexpr const char* kExitText = "Are You Sure You Want To Exit?";
    static constexpr const char* kMainMenuText = "Are You Sure You Want To Move To Main Menu?";

    engine::Ref<engine::Text> mainText;                           ///< The question.
    ExitDialogScene exitDialogScene = ExitDialogScene::MainMenu;  ///< Set by the back handler.
    /// The time scale when the dialog opened, put back when it closes without leaving: play
    /// resumes, and a pause screen under the dialog stays paused.
    float timeScaleToRestore = 1;

    void ExitYesPressed();
    void ExitNoPressed();

    void start();
    static void reflect(engine::Reflect<ExitDialogButtonHandler>& r);
};

}  // namespace AdsPackage

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::ExitDialogScene>() {
    static const auto& e =
        engine::makeEnum("ExitDialogScene", {{"MainMenu", 0}, {"OtherScene", 1}});
    return e;
}

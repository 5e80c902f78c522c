#pragma once
// The device's back key (Escape on a desktop) in a scene that answers it: opens the exit
// dialog, and closes it again on a second press.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class GameBackHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameBackHandler";
    static constexpr const char* kBackKey = "Escape";

    static inline engine::Ref<GameBackHandler> Instance;
    engine::Ref<engine::Object> exitDialogTemplate;  ///< {"template": NAME}
    engine::Ref<engine::Object> exitDialog;          ///< The open copy.
    bool isDialogOpen = false;

    /// Opens the exit dialog and pauses, or closes the open one and restores the time scale.
    void showBackDialog();
    /// The dialog's no button closed it.
    void dialogClosed();

    void awake();
    void update();
    static void reflect(engine::Reflect<GameBackHandler>& r);
};

}  // namespace AdsPackage

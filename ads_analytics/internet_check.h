#pragma once
// Puts a no-internet dialog over the scene while the device has no network route, and takes it
// away when the network returns. It reads the platform's reachability only (nothing is sent),
// does not pause play and posts nothing.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class InternetCheck : public engine::Component {
public:
    static constexpr const char* kTypeName = "InternetCheck";
    bool isToCheckInternetConnection = false;      ///< This scene checks the connection at all.
    engine::Ref<engine::Object> noInternetDialog;  ///< The dialog's template.
    engine::Ref<engine::Object> netCheckDialog;    ///< The dialog made from it, while up.
    bool isDialogShown = false;

    void update();
    static void reflect(engine::Reflect<InternetCheck>& r);
};

#pragma once
// On a gear button: opens the settings screen, a copy of its template, over the scene; one at a
// time.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class SettingsOpener : public engine::Component {
public:
    static constexpr const char* kTypeName = "SettingsOpener";

    engine::Ref<engine::Object> settingsTemplate;  ///< {"template": "SettingsScreen"}
    engine::Ref<engine::Object> openScreen;        ///< The open copy.

    void OpenSettings();
    static void reflect(engine::Reflect<SettingsOpener>& r);
};

}  // namespace AdsPackage

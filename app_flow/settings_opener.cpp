/*
 * Makes a copy of the settings template when asked and remembers it, so that repeated taps do not
 * stack screens.
 */
#include "app_flow/settings_opener.h"

#include "engine_interface/log.h"
#include "engine_interface/scenes.h"

namespace AdsPackage {

void SettingsOpener::OpenSettings() {
    if (openScreen) return;
    const engine::Object* screen = settingsTemplate.get();
    if (!screen) {
        engine::log::error("FLOW", "'{}' has no settings template; the gear opens nothing",
                           object().path());
        return;
    }
    // Keeping the copy here is what makes the check at the top refuse a second one.
    openScreen = &engine::instantiate(*screen);
}

void SettingsOpener::reflect(engine::Reflect<SettingsOpener>& r) {
    r.field<&SettingsOpener::settingsTemplate>("settingsTemplate")
        .op<&SettingsOpener::OpenSettings>("OpenSettings");
}

}  // namespace AdsPackage

/*
 * Compares the platform's reachability with isDialogShown on each update and acts only when the
 * two disagree, so an outage gets one dialog and the return of the network removes it once.
 */
#include "ads_analytics/internet_check.h"

#include "engine_interface/object.h"
#include "engine_interface/platform.h"
#include "engine_interface/scenes.h"

void InternetCheck::update() {
    if (!isToCheckInternetConnection) return;
    const engine::platform::Reachability reach = engine::platform::reachability();
    if (reach == engine::platform::Reachability::None && !isDialogShown) {
        if (!noInternetDialog) return;  // no template: nothing to show, and nothing said
        const engine::Transform& at = noInternetDialog->transform();
        netCheckDialog = engine::instantiate(*noInternetDialog, at.position(), at.rotation()).ref();
        isDialogShown = true;
    } else if (reach != engine::platform::Reachability::None && isDialogShown) {
        // The dialog may already be gone by now. The flag is cleared either way, so that the next
        // outage can put up a new one.
        if (netCheckDialog) engine::destroy(*netCheckDialog);
        netCheckDialog = {};
        isDialogShown = false;
    }
}

void InternetCheck::reflect(engine::Reflect<InternetCheck>& r) {
    r.field<&InternetCheck::isToCheckInternetConnection>("isToCheckInternetConnection")
        .field<&InternetCheck::noInternetDialog>("noInternetDialog");
}

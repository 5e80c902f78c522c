/*
 * Asks for one overlay button per update while a reflected flag, off by default, is set.
 */
#include "world_aids/gui_functions.h"

void GuiFunctions::update() {
    if (isToShowGuiFucntions) engine::gui::button(kTestButton, "Test");
}

void GuiFunctions::reflect(engine::Reflect<GuiFunctions>& r) {
    r.field<&GuiFunctions::isToShowGuiFucntions>("isToShowGuiFucntions");
}

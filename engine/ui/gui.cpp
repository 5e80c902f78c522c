/*
 * Forwards immediate-mode calls to the current world's UI module, treating a missing world like a
 * missing module: button logs an error and returns false, while focused quietly returns nullptr.
 */
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/log.h"
#include "engine_interface/ui.h"

namespace engine::gui {

bool button(Rect rect, std::string_view label) {
    World* world = World::currentOrNull();
    UiModule* ui = world ? world->module<UiModule>() : nullptr;
    if (!ui) {
        log::error("UI", "gui::button without a UI module");
        return false;
    }
    return ui->guiButton(rect, label);
}

Component* focused() {
    World* world = World::currentOrNull();
    UiModule* ui = world ? world->module<UiModule>() : nullptr;
    return ui ? ui->focus().focused() : nullptr;
}

}  // namespace engine::gui

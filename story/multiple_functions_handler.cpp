/*
 * Works through a list of entries, one for each call of performTask(). An entry raises its event
 * and, when a button is attached, relabels it and may hide it. currentIndex is the only record of
 * progress, and as a reflected field it can be set to begin further down the list.
 */
#include "story/multiple_functions_handler.h"

#include "engine_interface/ui.h"
#include "game_common/scene_objects.h"

void MultipleFunctions::reflect(engine::Reflect<MultipleFunctions>& r) {
    r.field<&MultipleFunctions::actionEvent>("actionEvent")
        .field<&MultipleFunctions::buttonText>("buttonText")
        .field<&MultipleFunctions::isToDeactivateBtn>("isToDeactivateBtn");
}

namespace {

// The first text among the button's children, inactive ones included.
engine::Text* labelOf(const engine::Object& button) {
    // The search begins at the children, so a text on the button object itself is passed over.
    for (const engine::Object* child : button.children())
        if (auto* text = child->getComponentInChildren<engine::Text>(true)) return text;
    return nullptr;
}

}  // namespace

void MultipleFunctionsHandler::performTask() {
    const int count = int(multipleFunctions.size());
    // Tested before the range check, so a call past the end, or with an empty list, still hides
    // the button. With three entries it first holds at index 2, and the button is hidden before
    // that entry's event is raised.
    if (isButton && currentIndex + 1 >= count) disableBtn();  // the last entry is being run
    // Returns without advancing, so a negative index stays where it is until something else sets
    // it.
    if (currentIndex < 0 || currentIndex >= count) return;
    const MultipleFunctions& entry = multipleFunctions[size_t(currentIndex)];
    entry.actionEvent.raise();
    if (isButton && buttonToCallFunction) {
        if (engine::Text* label = labelOf(*buttonToCallFunction)) label->text = entry.buttonText;
        if (entry.isToDeactivateBtn) disableBtn();
    }
    ++currentIndex;
}

void MultipleFunctionsHandler::disableBtn() {
    // A referenced button is left alone while isButton is false.
    if (isButton) setActive(buttonToCallFunction, false);
}

void MultipleFunctionsHandler::enableBtn() {
    if (isButton) setActive(buttonToCallFunction, true);
}

void MultipleFunctionsHandler::reflect(engine::Reflect<MultipleFunctionsHandler>& r) {
    r.field<&MultipleFunctionsHandler::isButton>("isButton")
        .field<&MultipleFunctionsHandler::buttonToCallFunction>("buttonToCallFunction")
        .field<&MultipleFunctionsHandler::multipleFunctions>("multipleFunctions")
        .field<&MultipleFunctionsHandler::currentIndex>("currentIndex")
        .op<&MultipleFunctionsHandler::performTask>("performTask")
        .op<&MultipleFunctionsHandler::disableBtn>("disableBtn")
        .op<&MultipleFunctionsHandler::enableBtn>("enableBtn");
}

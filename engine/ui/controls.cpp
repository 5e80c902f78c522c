// Buttons, sliders and entry fields: their scene-facing surface and the calls code makes.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"

namespace engine {

// Clicks the button from code under the same conditions whoever calls. The tests run in order, so
// an inactive object is reported ahead of a disabled or non-interactable button. The reason may be
// null, and it is written only when the press is refused.
bool Button::press(std::string* reason) {
    const char* why = !object().activeInHierarchy() ? "its object is not active in the hierarchy"
                      : !enabled()                  ? "the button is switched off"
                      : !interactable               ? "the button is not interactable"
                                                    : nullptr;
    if (why) {
        if (reason) *reason = "button " + object().path() + ": " + why;
        return false;
    }
    onClick.raise();
    return true;
}

bool Button::reachable() const {
    World* world = World::of(object());
    UiModule* ui = world ? world->module<UiModule>() : nullptr;
    if (!ui || !object().activeInHierarchy()) return false;
    ui->layoutNow();  // what the player sees now, not the last frame's (its objects may be gone)
    const int node = ui->layout().nodeOf(object());
    // A negative index means the layout has no node for this object, so it is tested before the
    // array is read. The node must also name this very button before UiFocus is asked about it.
    return node >= 0 && ui->layout().nodes()[size_t(node)].button == this &&
           UiFocus::reachable(ui->layout(), node);
}

void Button::reflect(Reflect<Button>& r) {
    r.field<&Button::onClick>("onClick")
        .field<&Button::interactable>("interactable")
        .field<&Button::navigable>("navigable")
        .field<&Button::targetGraphic>("targetGraphic")
        .field<&Button::normalColor>("normalColor")
        .field<&Button::pressedColor>("pressedColor")
        .field<&Button::disabledColor>("disabledColor");
}

void Toggle::setIsOn(bool on) {
    // The graphic is set before the equality test, so a call that changes nothing still corrects a
    // graphic that is out of step.
    if (graphic) graphic->setActive(on);
    if (on == isOn) return;
    // Stored before the event is raised: a listener that reads isOn sees the new value, and one
    // that sets the same value again returns early instead of looping.
    isOn = on;
    onValueChanged.raise(on);
}

void Toggle::awake() {
    // Shows the stored state without raising onValueChanged, as nothing has changed yet.
    if (graphic) graphic->setActive(isOn);
    Button* button = object().getComponent<Button>();
    if (!button) {
        log::error("UI", "toggle '{}' has no Button to be clicked through", object().path());
        return;
    }
    // The listener is held by the button's event, so it captures a Ref and tests it before
    // flipping the toggle instead of relying on a raw pointer.
    Ref<Toggle> self(this);
    button->onClick.addListener([self] {
        if (self) self->setIsOn(!self->isOn);
    });
}

void Toggle::reflect(Reflect<Toggle>& r) {
    r.field<&Toggle::isOn>("isOn")
        .field<&Toggle::graphic>("graphic")
        .field<&Toggle::onValueChanged>("onValueChanged")
        .op<&Toggle::setIsOn>("setIsOn");
}

void Slider::setValue(float v) {
    // The limits may be given in either order, while std::clamp needs the lower one first. With
    // minValue 10 and maxValue 0, setting 12 stores 10. The comparison comes after clamping, so
    // pushing further past an end raises no event.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    onValueChanged.raise();
}

// Equal limits give 0, which avoids dividing by zero. Reversed limits work because both
// differences change sign: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. The clamp covers
// limits that were changed after the value was stored.
float Slider::normalizedValue() const {
    return maxValue == minValue ? 0
                                : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::onEnable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->addControl(*this);
}

void Slider::onDisable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->removeControl(*this);
}

void Slider::reflect(Reflect<Slider>& r) {
    // The value is bound to the member itself, not to setValue, so the binding neither clamps it
    // nor raises onValueChanged.
    r.field<&Slider::minValue>("minValue")
        .field<&Slider::maxValue>("maxValue")
        .field<&Slider::value_>("value")
        .field<&Slider::interactable>("interactable")
        .field<&Slider::fillRect>("fillRect")
        .field<&Slider::handleRect>("handleRect")
        .field<&Slider::onValueChanged>("onValueChanged");
}

void InputField::onEnable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->addControl(*this);
}

void InputField::onDisable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->removeControl(*this);
}

void InputField::reflect(Reflect<InputField>& r) {
    r.field<&InputField::text>("text")
        .field<&InputField::textComponent>("textComponent")
        .field<&InputField::placeholder>("placeholder")
        .field<&InputField::characterLimit>("characterLimit")
        .field<&InputField::interactable>("interactable")
        .field<&InputField::onValueChanged>("onValueChanged")
        .field<&InputField::onEndEdit>("onEndEdit");
}

void Joystick::reflect(Reflect<Joystick>& r) {
    r.field<&Joystick::handle>("handle").field<&Joystick::handleRange>("handleRange");
}

void TouchPad::reflect(Reflect<TouchPad>& r) {
    r.field<&TouchPad::sensitivity>("sensitivity");
}

}  // namespace engine

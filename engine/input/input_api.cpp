// The free functions of engine_interface/input.h, over the current world's input module.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine_interface/input.h"
#include "engine_interface/log.h"

namespace engine::input {
namespace {

// Logs a bad name once, so a per-frame query does not flood the log.
void reportOnce(std::string_view what, std::string_view name) {
    // Shared by all worlds for the life of the process. The kind is part of the entry, so the same
    // bad name is logged once as a key and once as an axis.
    static std::vector<std::string> reported;
    std::string entry = std::string(what) + ":" + std::string(name);
    if (std::find(reported.begin(), reported.end(), entry) != reported.end()) return;
    reported.push_back(entry);
    log::error("INPUT", "unknown {} '{}'", what, name);
}

// Looked up on each call rather than kept, since the current world can change. It is nullptr
// without a world or an input module, and the queries below then answer with neutral values.
const InputModule* module() {
    World* world = World::currentOrNull();
    return world ? world->module<InputModule>() : nullptr;
}

template <class F>
bool keyState(std::string_view name, F state) {
    // Resolved before the module is looked up, so a bad name is logged even when there is no input
    // to read.
    int k = keyIndex(name);
    if (k < 0) {
        reportOnce("key", name);
        return false;
    }
    const InputModule* m = module();
    return m && state(*m, k);
}

}  // namespace

bool getKey(std::string_view name) {
    return keyState(name, [](const InputModule& m, int k) { return m.key(k); });
}
bool getKeyDown(std::string_view name) {
    return keyState(name, [](const InputModule& m, int k) { return m.keyDown(k); });
}
bool getKeyUp(std::string_view name) {
    return keyState(name, [](const InputModule& m, int k) { return m.keyUp(k); });
}

float getAxis(std::string_view name) {
    // Scales raw movement: 5 pixels along x give 0.5. Mouse Y also flips the sign, so a y delta of
    // 5 gives -0.5.
    constexpr float kPerPixel = 0.1f, kPerNotch = 0.1f;
    const InputModule* m = module();
    if (name == "Mouse X") return m ? m->mouseDelta().x * kPerPixel : 0;
    if (name == "Mouse Y") return m ? -m->mouseDelta().y * kPerPixel : 0;
    if (name == "Mouse ScrollWheel") return m ? m->scroll() * kPerNotch : 0;
    // Reached only by names that match none of the above exactly, case included; a known axis
    // without a module gives 0 silently.
    reportOnce("axis", name);
    return 0;
}

Vec2 mousePosition() {
    return module() ? module()->mousePosition() : Vec2{0, 0};
}
bool getMouseButton(int b) {
    return module() && module()->mouseButton(b);
}
bool getMouseButtonDown(int b) {
    return module() && module()->mouseButtonDown(b);
}
bool getMouseButtonUp(int b) {
    return module() && module()->mouseButtonUp(b);
}

int touchCount() {
    return module() ? int(module()->touches().size()) : 0;
}
Touch touch(int index) {
    // With two touches, 0 and 1 are valid; any other index gives a default Touch.
    if (!module() || index < 0 || index >= touchCount()) return {};
    return module()->touches()[index];
}

const std::string& inputString() {
    // Static, so the reference returned without a module stays valid after the call.
    static const std::string none;
    return module() ? module()->text() : none;
}

PlayerInput playerInput() {
    return module() ? module()->playerInput() : PlayerInput{};
}

void setLookSettings(float sensitivity, bool inverted) {
    // Does its own lookup because module() returns a const pointer. Without an input module the
    // settings are dropped, not kept for later.
    World* world = World::currentOrNull();
    if (InputModule* m = world ? world->module<InputModule>() : nullptr)
        m->setLookSettings(sensitivity, inverted);
}

int padCount() {
    return module() ? module()->padCount() : 0;
}
bool getPadButton(PadButton b) {
    return module() && module()->padButton(b);
}
bool getPadButtonDown(PadButton b) {
    return module() && module()->padButtonDown(b);
}
bool getPadButtonUp(PadButton b) {
    return module() && module()->padButtonUp(b);
}
Vec2 padStick(PadStick stick) {
    // Without a module the stick reads as centred.
    return module() ? module()->padStick(stick) : Vec2{0, 0};
}

}  // namespace engine::input

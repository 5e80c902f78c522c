/*
 * Turns calls from code into the same queued events that devices produce, by finding the current
 * world's input module and calling its queue methods. Nothing takes effect until that module's
 * next beginFrame, so calls made within one frame are applied together, in call order. Mouse calls
 * build on each other through the last queued position, which the module updates at queue time.
 */
#include "engine/input/input_injection.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine_interface/log.h"

namespace engine::input::inject {
namespace {

// Looked up afresh for each call, so an injection goes to whichever world is current at that
// moment; null is returned after logging.
InputModule* module() {
    World* world = World::currentOrNull();
    InputModule* m = world ? world->module<InputModule>() : nullptr;
    if (!m) log::error("INPUT", "injected input dropped: no input module");
    return m;
}

bool key(std::string_view name, bool down, bool up) {
    int k = keyIndex(name);
    if (k < 0) {
        log::error("INPUT", "cannot inject unknown key '{}'", name);
        return false;
    }
    InputModule* m = module();
    if (!m) return false;
    // The press must be queued before the release: in the other order the release would find the
    // key not held and be ignored, and the press would leave it held.
    if (down) m->queueKey(k, true);
    if (up) m->queueKey(k, false);
    return true;
}

}  // namespace

bool keyDown(std::string_view name) {
    return key(name, true, false);
}
bool keyUp(std::string_view name) {
    return key(name, false, true);
}
bool tapKey(std::string_view name) {
    return key(name, true, true);
}

bool mouseMove(Vec2 position) {
    InputModule* m = module();
    if (!m) return false;
    // Measured from the last queued position, not the applied one, so several moves in a frame add
    // up: (0,0) to (10,0) to (10,5) gives (10,0) + (0,5) = (10,5).
    m->queueMouseMove(position, position - m->lastQueuedMousePosition());
    return true;
}

bool mouseButton(int button, bool down) {
    InputModule* m = module();
    if (!m) return false;
    m->queueMouseButton(button, down, m->lastQueuedMousePosition());
    return true;
}

bool scroll(float notches) {
    InputModule* m = module();
    if (!m) return false;
    m->queueScroll(notches);
    return true;
}

bool pointerDown(int id, Vec2 position) {
    // The move comes first because mouseButton presses at the last queued position.
    if (id == kMousePointer) return mouseMove(position) && mouseButton(0, true);
    InputModule* m = module();
    if (!m) return false;
    m->queueTouch(id, PointerEvent::Kind::Down, position);
    return true;
}

bool pointerMove(int id, Vec2 position) {
    if (id == kMousePointer) return mouseMove(position);
    InputModule* m = module();
    if (!m) return false;
    m->queueTouch(id, PointerEvent::Kind::Move, position);
    return true;
}

bool pointerUp(int id, Vec2 position) {
    if (id == kMousePointer) return mouseMove(position) && mouseButton(0, false);
    InputModule* m = module();
    if (!m) return false;
    m->queueTouch(id, PointerEvent::Kind::Up, position);
    return true;
}

bool click(Vec2 position) {
    // The release lands on the same point, since pointerDown has just left the queued mouse
    // position there.
    return pointerDown(kMousePointer, position) && mouseButton(0, false);
}

bool text(std::string_view utf8) {
    InputModule* m = module();
    if (!m) return false;
    m->queueText(utf8);
    return true;
}

bool padConnected(int pad, bool connected) {
    InputModule* m = module();
    if (!m) return false;
    m->queuePadConnected(pad, connected);
    return true;
}

bool padButton(int pad, PadButton button, bool down) {
    InputModule* m = module();
    if (!m) return false;
    m->queuePadButton(pad, button, down);
    return true;
}

bool padStick(int pad, PadStick stick, Vec2 value) {
    InputModule* m = module();
    if (!m) return false;
    m->queuePadStick(pad, stick, value);
    return true;
}

}  // namespace engine::input::inject

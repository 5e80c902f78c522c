/*
 * Translates SDL events into the engine's key indices, drawable pixels and stick values, and
 * queues them on the current world's input module. handleSdlEvent is the entry point; the helpers
 * above it map codes and scale positions. Open gamepad handles live in a process-wide list, filled
 * and emptied by the device events and closed by stopGamepads. The list is keyed by SDL's instance
 * id, which is also the pad id the module sees. Text entry and cursor locking go the other way,
 * from the engine to SDL.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine_interface/input.h"
#include "engine_interface/log.h"

namespace engine::input {
namespace {

int keyOf(SDL_Keycode k) {
    // These ranges are contiguous in SDL and follow the order of the key name table, so an offset
    // is enough: c gives 2, 3 gives 26 + 3 = 29 and F5 gives 36 + 4 = 40.
    if (k >= SDLK_a && k <= SDLK_z) return int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return 26 + int(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 36 + int(k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        // The system back button, as on Android, acts as Escape.
        case SDLK_AC_BACK:
            return keyIndex("Escape");
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keyIndex("Return");
        case SDLK_SPACE:
            return keyIndex("Space");
        case SDLK_BACKSPACE:
            return keyIndex("Backspace");
        case SDLK_TAB:
            return keyIndex("Tab");
        case SDLK_DELETE:
            return keyIndex("Delete");
        case SDLK_UP:
            return keyIndex("Up");
        case SDLK_DOWN:
            return keyIndex("Down");
        case SDLK_LEFT:
            return keyIndex("Left");
        case SDLK_RIGHT:
            return keyIndex("Right");
        case SDLK_LSHIFT:
            return keyIndex("Left Shift");
        case SDLK_RSHIFT:
            return keyIndex("Right Shift");
        case SDLK_LCTRL:
            return keyIndex("Left Ctrl");
        case SDLK_RCTRL:
            return keyIndex("Right Ctrl");
        case SDLK_LALT:
            return keyIndex("Left Alt");
        case SDLK_RALT:
            return keyIndex("Right Alt");
        default:
            // Passed on as it is; queueKey ignores negative indices.
            return -1;
    }
}

int mouseButtonOf(Uint8 b) {
    // Engine order is left, right, middle, unlike SDL's left, middle, right. Extra buttons become
    // -1, which queueMouseButton drops.
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}

// The UI lays out in drawable pixels, which differ from the window's points on dense screens.
Vec2 pixelScale(Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // An event may name no existing window; the one under the mouse then stands in.
    if (!w) w = SDL_GetMouseFocus();
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    if (w) {
        SDL_GetWindowSize(w, &points, &pointsHigh);
        SDL_GL_GetDrawableSize(w, &pixels, &pixelsHigh);
    }
    // Without usable sizes, positions pass through unscaled, which also avoids dividing by zero.
    // An 800x600 window with 1600x1200 pixels gives (2,2), so point (100,50) becomes (200,100).
    if (points <= 0 || pointsHigh <= 0 || pixels <= 0 || pixelsHigh <= 0) return {1, 1};
    return {float(pixels) / float(points), float(pixelsHigh) / float(pointsHigh)};
}

// Fingers come in 0..1 of the window.
Vec2 fingerPosition(const SDL_TouchFingerEvent& f) {
    SDL_Window* w = SDL_GetWindowFromID(f.windowID);
    if (!w) w = SDL_GetMouseFocus();
    int width = 0, height = 0;
    if (w) SDL_GL_GetDrawableSize(w, &width, &height);
    // In a 1600x1200 drawable, (0.5,0.25) becomes (800,300), the same pixel space as the scaled
    // mouse.
    return {f.x * float(width), f.y * float(height)};
}

// The pads SDL has open, by their instance id: device handles of the process, as the window is.
std::vector<std::pair<SDL_JoystickID, SDL_GameController*>>& openPads() {
    static std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads;
    return pads;
}

SDL_GameController* openPad(SDL_JoystickID id) {
    for (auto& [open, controller] : openPads())
        if (open == id) return controller;
    // Also the answer for a pad that failed to open or has been removed, so callers must check for
    // null.
    return nullptr;
}

PadButton padButtonOf(Uint8 b, bool& known) {
    known = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            // The returned button is just a filler here; callers must look at known before using
            // it.
            known = false;
            return PadButton::South;
    }
}

// Both axes of the stick one axis moved, -1..1 with y up (SDL's y grows downwards).
void queueStick(InputModule& m, SDL_JoystickID id, Uint8 axis) {
    // An axis event carries one axis, but the module stores a stick as a whole vector, so both
    // axes are read from the open controller. Sending one alone would reset the other.
    SDL_GameController* c = openPad(id);
    const bool left = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
    const bool right = axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    // The triggers are axes too and belong to neither stick, so they stop here.
    if (!c || (!left && !right)) return;
    auto value = [&](SDL_GameControllerAxis a) {
        // SDL's range is -32768 to 32767, so the lowest value would come out slightly below -1
        // without the max.
        return std::max(-1.f, float(SDL_GameControllerGetAxis(c, a)) / 32767.f);
    };
    const Vec2 v =
        left ? Vec2{value(SDL_CONTROLLER_AXIS_LEFTX), -value(SDL_CONTROLLER_AXIS_LEFTY)}
             : Vec2{value(SDL_CONTROLLER_AXIS_RIGHTX), -value(SDL_CONTROLLER_AXIS_RIGHTY)};
    m.queuePadStick(int(id), left ? PadStick::Left : PadStick::Right, v);
}

void padAdded(InputModule& m, int deviceIndex) {
    // The added event carries a device index, whereas later events for the pad carry its instance
    // id, so the id has to be asked for after opening.
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log::warning("INPUT", "gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (openPad(id)) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts it, so give the second back
        return;
    }
    openPads().emplace_back(id, c);
    log::info("INPUT", "gamepad '{}' connected",
              SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
    // Queued after the handle is stored, because stick events look the controller up in that list.
    m.queuePadConnected(int(id), true);
}

void padRemoved(InputModule& m, SDL_JoystickID id) {
    auto& pads = openPads();
    auto it = std::find_if(pads.begin(), pads.end(), [&](const auto& p) { return p.first == id; });
    // A pad that never opened has no entry, so its removal is ignored and no disconnect is queued.
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    log::info("INPUT", "a gamepad was unplugged");
    // Goes through the queue like any input, so when the module applies it, buttons held by that
    // pad alone are let go.
    m.queuePadConnected(int(id), false);
}

}  // namespace

bool startGamepads() {
    // Failure is only a warning: the caller gets false and can run on without gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning("INPUT", "no gamepads: {}", SDL_GetError());
        return false;
    }
    return true;
}

void stopGamepads() {
    // Makes the call harmless when startGamepads failed or was never called.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (auto& [id, controller] : openPads())
        SDL_GameControllerClose(controller);
    // Handles are closed and forgotten before the subsystem quits, as they mean nothing to SDL
    // afterwards.
    openPads().clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void handleSdlEvent(const SDL_Event& e) {
    World* world = World::currentOrNull();
    InputModule* m = world ? world->module<InputModule>() : nullptr;
    // Without a world or an input module the event is dropped.
    if (!m) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat from a held key is not a new press.
            if (e.key.repeat) break;
            m->queueKey(keyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            // SDL can also report touches as mouse events. Those are skipped here and for buttons,
            // since the finger events already bring the same touch and it would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 s = pixelScale(e.motion.windowID);
            // Position and relative motion get the same scale, so deltas are in drawable pixels
            // too.
            m->queueMouseMove(Vec2{float(e.motion.x), float(e.motion.y)} * s,
                              Vec2{float(e.motion.xrel), float(e.motion.yrel)} * s);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            m->queueMouseButton(
                mouseButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                Vec2{float(e.button.x), float(e.button.y)} * pixelScale(e.button.windowID));
            break;
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // With flipped ("natural") scrolling SDL reports the opposite sign; undoing it gives
            // the game one direction on all systems.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            m->queueScroll(y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                 : PointerEvent::Kind::Move;
            // SDL's finger ids are 64-bit. Keeping the low 31 bits gives a non-negative int, which
            // can never equal kMousePointer (-1) and be taken for the mouse.
            m->queueTouch(int(e.tfinger.fingerId & 0x7FFFFFFF), kind, fingerPosition(e.tfinger));
            break;
        }
        case SDL_TEXTINPUT:
            m->queueText(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            padAdded(*m, e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(*m, e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool known = false;
            PadButton b = padButtonOf(e.cbutton.button, known);
            // Buttons without an engine counterpart are dropped; otherwise the filler value would
            // press South.
            if (known)
                m->queuePadButton(int(e.cbutton.which), b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            queueStick(*m, e.caxis.which, e.caxis.axis);
            break;
        default:
            break;
    }
}

void setTextInputActive(bool active) {
    // Text input belongs to SDL's video side, so a run without a window does nothing here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void setCursorLocked(bool locked) {
    // Relative mode hides the cursor and keeps motion coming when the mouse would otherwise stop
    // at a screen edge.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine::input

/*
 * Buffers input events in a queue and, once per frame, folds them into state that the game and UI
 * can poll. The queue methods check or clamp what would index or scale badly; beginFrame then
 * clears the per-frame edges and deltas, swaps the queue out and applies each event in order. Held
 * state lasts across frames, while down, up, delta and text cover one frame. Gamepads are kept one
 * by one and merged into a single set of buttons, and playerInput combines keys, sticks and
 * on-screen controls into one move and look.
 */
#include "engine/input/input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

#include "engine/input/sdl_input.h"

namespace engine {

void InputModule::queueKey(int key, bool down) {
    // Drops keys without an index, such as the -1 the SDL side passes for unmapped ones; apply
    // indexes its bitsets without checking again.
    if (key < 0 || key >= input::kKeyCount) return;
    Queued e{Queued::Type::Key};
    e.code = key;
    e.down = down;
    queue_.push_back(std::move(e));
}

void InputModule::queueMouseButton(int button, bool down, Vec2 position) {
    if (button < 0 || button > 2) return;
    Queued e{Queued::Type::MouseButton};
    e.code = button;
    e.down = down;
    e.position = position;
    // Updated when queued, not when applied, so a later call in the same frame already sees where
    // this event leaves the mouse.
    queuedMouse_ = position;
    queue_.push_back(std::move(e));
}

void InputModule::queueMouseMove(Vec2 position, Vec2 delta) {
    Queued e{Queued::Type::MouseMove};
    e.position = position;
    e.delta = delta;
    queuedMouse_ = position;
    queue_.push_back(std::move(e));
}

void InputModule::queueScroll(float notches) {
    Queued e{Queued::Type::Scroll};
    e.amount = notches;
    queue_.push_back(std::move(e));
}

void InputModule::queueTouch(int fingerId, PointerEvent::Kind kind, Vec2 position) {
    Queued e{Queued::Type::Touch};
    e.code = fingerId;
    e.kind = kind;
    e.position = position;
    queue_.push_back(std::move(e));
}

void InputModule::queueText(std::string_view utf8) {
    Queued e{Queued::Type::Text};
    // Copies the characters, so the caller's buffer need not outlive the call.
    e.text = utf8;
    queue_.push_back(std::move(e));
}

void InputModule::queuePadConnected(int pad, bool connected) {
    Queued e{Queued::Type::Pad};
    e.pad = pad;
    e.down = connected;
    queue_.push_back(std::move(e));
}

void InputModule::queuePadButton(int pad, input::PadButton button, bool down) {
    if (int(button) < 0 || int(button) >= input::kPadButtonCount) return;
    Queued e{Queued::Type::PadButton};
    e.pad = pad;
    e.code = int(button);
    e.down = down;
    queue_.push_back(std::move(e));
}

void InputModule::queuePadStick(int pad, input::PadStick stick, Vec2 value) {
    Queued e{Queued::Type::PadStick};
    e.pad = pad;
    // The stick's slot, 0 for left and 1 for right, must match the one padStick reads; the value
    // itself travels in position.
    e.code = stick == input::PadStick::Left ? 0 : 1;
    e.position = glm::clamp(value, Vec2(-1), Vec2(1));
    queue_.push_back(std::move(e));
}

void InputModule::beginFrame() {
    down_.reset();
    up_.reset();
    padDown_.reset();
    padUp_.reset();
    padsRemoved_ = 0;
    mouseDelta_ = {0, 0};
    scroll_ = 0;
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    // An ended touch stays listed for the whole frame in which it ended, so its Ended phase can be
    // read once before it goes.
    std::erase_if(touches_,
                  [](const input::Touch& t) { return t.phase == input::TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = input::TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    text_.clear();
    pointerEvents_.clear();
    // The on-screen controls must add their share after this point in the frame, or it is wiped.
    touchMove_ = touchLook_ = {0, 0};

    // Events queued while applying (none today) wait for the next frame. The applied ones stay
    // readable until the next frame.
    applying_.clear();
    // Swapping before the loop keeps the iterated vector from growing if something queues
    // meanwhile, and hands the emptied vector's storage back to the queue.
    std::swap(queue_, applying_);
    for (const Queued& e : applying_)
        apply(e);
}

void InputModule::withholdKeys() {
    up_ = held_ & ~down_;  // a key held until now is let go; one pressed this frame never was
    // Since held is cleared too, the real release later finds nothing held and makes no second up
    // edge; the key needs a new press to count again.
    held_.reset();
    down_.reset();
}

void InputModule::apply(const Queued& e) {
    switch (e.type) {
        case Queued::Type::Key:
            // Edges need a real change of state, so a repeated down or a stray up does nothing. A
            // tap within one frame sets both down and up and leaves the key not held.
            if (e.down && !held_[e.code]) {
                held_[e.code] = true;
                down_[e.code] = true;
            } else if (!e.down && held_[e.code]) {
                held_[e.code] = false;
                up_[e.code] = true;
            }
            break;
        case Queued::Type::MouseButton:
            mousePosition_ = e.position;
            // The position above is taken even when the button state does not change.
            if (e.down == mouseHeld_[e.code]) break;
            mouseHeld_[e.code] = e.down;
            (e.down ? mouseDown_ : mouseUp_)[e.code] = true;
            if (e.code == 0)
                pointerEvents_.push_back(
                    {kMousePointer, e.down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                     e.position});
            break;
        case Queued::Type::MouseMove:
            mousePosition_ = e.position;
            mouseDelta_ += e.delta;
            // The UI hears of mouse movement only during a left-button drag; plain hovering shows
            // in mousePosition alone.
            if (mouseHeld_[0])
                pointerEvents_.push_back({kMousePointer, PointerEvent::Kind::Move, e.position});
            break;
        case Queued::Type::Scroll:
            scroll_ += e.amount;
            break;
        case Queued::Type::Touch: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const input::Touch& t) { return t.fingerId == e.code; });
            if (e.kind == PointerEvent::Kind::Down) {
                // A second Down for a finger already listed restarts that touch in place, so there
                // is one entry per finger id.
                if (it == touches_.end())
                    it = touches_.insert(touches_.end(), input::Touch{e.code});
                *it = {e.code, e.position, {0, 0}, input::TouchPhase::Began};
            } else {
                if (it == touches_.end()) break;  // a finger we never saw go down
                // Deltas add up over the frame: moves from x 10 to 14 to 20 give 4 + 6 = 10. A
                // touch that began this frame keeps its Began phase through such moves.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (e.kind == PointerEvent::Kind::Up)
                    it->phase = input::TouchPhase::Ended;
                else if (it->phase != input::TouchPhase::Began)
                    it->phase = input::TouchPhase::Moved;
            }
            pointerEvents_.push_back({e.code, e.kind, e.position});
            break;
        }
        case Queued::Type::Text:
            text_ += e.text;
            break;
        case Queued::Type::Pad:
        case Queued::Type::PadButton:
        case Queued::Type::PadStick:
            applyPad(e);
            break;
    }
}

// [SECTION] gamepads

InputModule::Pad& InputModule::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    // A pad heard from before its connection was (or injected without one) counts from now.
    return pads_.emplace_back(Pad{id});
}

void InputModule::applyPad(const Queued& e) {
    // Edges come from comparing the merged buttons before and after the event. If two pads hold
    // South and one lets go, the merge is unchanged and no up is reported. Unplugging a pad
    // removes its buttons from the merge, so those no other pad holds get an up edge.
    const auto before = padHeld_;
    if (e.type == Queued::Type::Pad) {
        auto it =
            std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.pad; });
        if (e.down && it == pads_.end()) pads_.push_back(Pad{e.pad});
        if (!e.down && it != pads_.end()) {
            pads_.erase(it);
            ++padsRemoved_;
        }
    } else if (e.type == Queued::Type::PadButton) {
        pad(e.pad).held[size_t(e.code)] = e.down;
    } else {
        pad(e.pad).sticks[e.code] = e.position;
    }
    mergePads();
    padDown_ |= padHeld_ & ~before;
    padUp_ |= before & ~padHeld_;
    // The east button is the back key, as on phones whose pads send it.
    static const int kBack = input::keyIndex("Escape");
    const size_t east = size_t(input::PadButton::East);
    // The derived key is applied directly and never enters the applied events, so a recording
    // holds just the pad event, and replaying that yields the key again.
    if (padHeld_[east] != before[east]) {
        Queued key{Queued::Type::Key};
        key.code = kBack;
        key.down = padHeld_[east];
        apply(key);
    }
}

void InputModule::mergePads() {
    padHeld_.reset();
    for (const Pad& p : pads_)
        padHeld_ |= p.held;
}

Vec2 InputModule::padStick(input::PadStick stick) const {
    Vec2 sum{0, 0};
    for (const Pad& p : pads_) {
        Vec2 v = p.sticks[stick == input::PadStick::Left ? 0 : 1];
        const float length = glm::length(v);
        // Skipping short vectors also keeps a centred stick from being divided by its zero length.
        if (length <= input::kPadDeadZone) continue;
        // Rescales so that output starts at 0 at the edge of the dead zone instead of jumping.
        // With a dead zone of 0.2, say, a length of 0.6 gives 0.4 / 0.8 = 0.5. Diagonals can be
        // longer than 1, hence the cap.
        sum +=
            v / length * std::min((length - input::kPadDeadZone) / (1 - input::kPadDeadZone), 1.f);
    }
    const float length = glm::length(sum);
    return length > 1 ? sum / length : sum;
}

void InputModule::setTextEntry(bool on) {
    // Calls the device only on a change, so this can be set every frame.
    if (on == textEntry_) return;
    textEntry_ = on;
    input::setTextInputActive(on);
}

void InputModule::setLookSettings(float sensitivity, bool inverted) {
    // NaN would pass through clamp unchanged, so any non-finite value becomes 1 first.
    lookSensitivity_ = std::clamp(std::isfinite(sensitivity) ? sensitivity : 1.f, 0.1f, 10.f);
    lookInverted_ = inverted;
}

PlayerInput InputModule::playerInput() const {
    // Relies on the letters filling key indices 0 to 25 in order.
    auto held = [&](char c) { return held_[c - 'A'] ? 1.f : 0.f; };
    Vec2 move = touchMove_ + Vec2{held('D') - held('A'), held('W') - held('S')} +
                padStick(input::PadStick::Left);
    float length = glm::length(move);
    // Shortens without ever lengthening: W and D together give (1,1), cut to about (0.71,0.71),
    // while a half-tilted stick keeps its half speed.
    if (length > 1) move /= length;
    // A stick gives a turning rate, so it is multiplied by the frame time; the touch share is
    // already an amount for this frame. Sensitivity and inversion then apply to both.
    Vec2 look = touchLook_ + padStick(input::PadStick::Right) *
                                 (input::kPadLookDegreesPerSecond * world().unscaledDeltaTime());
    look *= lookSensitivity_;
    if (lookInverted_) look.y = -look.y;
    return {move, look};
}

}  // namespace engine

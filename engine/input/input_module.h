#pragma once
// The input module: collects keyboard, mouse, touch, gamepad and text events (from the window or
// injected) and applies them at the start of each frame, in the order they came.
#include <bitset>
#include <span>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/input/keys.h"
#include "engine_interface/input.h"

namespace engine {

/// A pointer going down, moving or going up, for the UI. Id kMousePointer is the mouse's left
/// button; touches use their finger id.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    int id;
    Kind kind;
    Vec2 position;
};
inline constexpr int kMousePointer = -1;

class InputModule : public Module {
public:
    void beginFrame() override;

    // Events, applied at the next beginFrame.
    void queueKey(int key, bool down);
    void queueMouseButton(int button, bool down, Vec2 position);
    void queueMouseMove(Vec2 position, Vec2 delta);
    void queueScroll(float notches);
    void queueTouch(int fingerId, PointerEvent::Kind kind, Vec2 position);
    void queueText(std::string_view utf8);
    // Gamepads by the device's id: connected, a button, a stick axis (-1..1, y up).
    void queuePadConnected(int pad, bool connected);
    void queuePadButton(int pad, input::PadButton button, bool down);
    void queuePadStick(int pad, input::PadStick stick, Vec2 value);
    Vec2 lastQueuedMousePosition() const {
        return queuedMouse_;
    }  ///< Where queued events leave it.

    // State of this frame.
    bool key(int index) const { return held_[index]; }
    bool keyDown(int index) const { return down_[index]; }
    bool keyUp(int index) const { return up_[index]; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    float scroll() const { return scroll_; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    std::span<const input::Touch> touches() const { return touches_; }
    const std::string& text() const { return text_; }
    int padCount() const { return int(pads_.size()); }
    bool padButton(input::PadButton b) const { return padHeld_[size_t(b)]; }
    bool padButtonDown(input::PadButton b) const { return padDown_[size_t(b)]; }
    bool padButtonUp(input::PadButton b) const { return padUp_[size_t(b)]; }
    Vec2 padStick(input::PadStick stick) const;  ///< Past the dead zone.
    /// A control of the UI took this frame's press: the game does not see it go down.
    void takePadButton(input::PadButton b) { padDown_[size_t(b)] = false; }
    /// Pads unplugged in this frame.
    int padsRemoved() const { return padsRemoved_; }
    std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }

    /// Keeps this frame's keys from the game (something covers it): every held key reads as let
    /// go, and a key pressed meanwhile does not reach it.
    void withholdKeys();

    /// The on-screen controls add their share of the player's input for this frame.
    void addTouchMove(Vec2 move) { touchMove_ += move; }
    void addTouchLook(Vec2 look) { touchLook_ += look; }
    PlayerInput playerInput() const;
    void setLookSettings(float sensitivity, bool inverted);

    /// Asks the device for text entry (the on-screen keyboard on phones) while a field of
    /// the UI is focused.
    void setTextEntry(bool on);
    bool textEntry() const { return textEntry_; }

    /// An event as it came, queued for the next frame.
    struct Queued {
        enum class Type {
            Key,
            MouseButton,
            MouseMove,
            Scroll,
            Touch,
            Text,
            Pad,
            PadButton,
            PadStick
        } type;
        int code = 0;  ///< Key index, mouse button, finger id, pad button or stick.
        int pad = 0;   ///< The gamepad's id.
        bool down = false;
        PointerEvent::Kind kind = PointerEvent::Kind::Down;
        Vec2 position{0, 0}, delta{0, 0};
        float amount = 0;
        std::string text;
    };
    /// The events applied in this frame, in the order they came (what a recording writes).
    std::span<const Queued> applied() const { return applying_; }

private:
    struct Pad {
        int id = 0;
        std::bitset<input::kPadButtonCount> held;
        Vec2 sticks[2] = {{0, 0}, {0, 0}};
    };
    void apply(const Queued& e);
    void applyPad(const Queued& e);
    Pad& pad(int id);
    void mergePads();

    std::vector<Queued> queue_, applying_;
    std::bitset<input::kKeyCount> held_, down_, up_;
    Vec2 mousePosition_{0, 0}, mouseDelta_{0, 0};
    float scroll_ = 0;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    std::vector<input::Touch> touches_;
    std::string text_;
    std::vector<PointerEvent> pointerEvents_;
    Vec2 touchMove_{0, 0}, touchLook_{0, 0};
    Vec2 queuedMouse_{0, 0};
    bool textEntry_ = false;
    std::vector<Pad> pads_;
    std::bitset<input::kPadButtonCount> padHeld_, padDown_, padUp_;
    int padsRemoved_ = 0;
    float lookSensitivity_ = 1;
    bool lookInverted_ = false;
};

}  // namespace engine

#pragma once
// The UI's share of input: each pointer goes to the top-most element under it that handles
// pointers and stays with it until let go (buttons press and click, sliders and joysticks
// drag, track pads turn the view); a tap focuses an entry field, which then takes typed text.
#include <span>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/ui/overlay_item.h"
#include "engine/ui/ui_layout.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"

namespace engine {

class UiInputRouter {
public:
    /// Routes over `layout`, which the UI module lays out before pointers are routed.
    explicit UiInputRouter(const UiLayout& layout) : layout_(layout) {}

    /// Lets go of pointers whose element was hidden or switched off (all that canvases hold
    /// when `modal`), and forgets the last frame's releases.
    void releaseGone(bool modal);
    /// Routes this frame's pointer events. A pointer that goes down over a panel of `overlay`
    /// (the overlay as last drawn), or anywhere when it is `modal`, reaches no canvas.
    void route(InputModule& input, std::span<const OverlayItem> overlay, bool modal);
    /// Typed text and Backspace edit the focused field; Return ends its entry.
    void typeIntoFocused(InputModule& input);
    /// The joysticks held add their walk input.
    void feedPlayerInput(InputModule& input) const;
    /// Ends the entry of `field` if it is focused (it is going away).
    void forget(const InputField& field, InputModule* input);
    /// A pointer went down and up inside `rect` in this frame.
    bool releasedIn(Rect rect) const;

private:
    struct Capture {
        int pointer;
        Ref<Component> target;  ///< Button, Slider, Joystick or TouchPad; null: nothing.
        Vec2 down, last;
        bool overlay = false;  ///< Went down on the overlay.
    };
    struct Release {
        Vec2 down, up;
    };

    void route(const PointerEvent& e, InputModule& input, std::span<const OverlayItem> overlay,
               bool modal);
    void pointerDown(const PointerEvent& e, InputModule& input,
                     std::span<const OverlayItem> overlay, bool modal);
    void pointerMove(const PointerEvent& e, Capture& c, InputModule& input);
    void pointerUp(const PointerEvent& e, const Capture& c);
    Component* handlerAt(Vec2 screen) const;
    bool holds(const Capture& c) const;
    void release(const Capture& c);
    void dragSlider(Slider& slider, Vec2 screen);
    void dragJoystick(Joystick& joystick, Vec2 screen);
    void resetJoystick(Joystick& joystick);
    void focus(InputField* field, InputModule* input);

    const UiLayout& layout_;
    std::vector<Capture> captures_;
    std::vector<Release> releases_;  ///< Pointers let go in this frame (for the overlay).
    Ref<InputField> focused_;
};

}  // namespace engine

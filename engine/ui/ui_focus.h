#pragma once
// The gamepad's focus over the UI (engine_interface/ui.h, "Gamepad focus"): the button or
// slider it is on, moved by the d-pad to the nearest control in that direction, pressing with
// South; hidden by a pointer going down and by its control leaving reach.
#include "engine/input/input_module.h"
#include "engine/ui/ui_layout.h"
#include "engine_interface/ui.h"

namespace engine {

class UiFocus {
public:
    /// Works over `layout`, which the UI module lays out before handle() and shown().
    explicit UiFocus(const UiLayout& layout) : layout_(layout) {}

    /// This frame's pad presses, after pointers were routed; takes the presses it uses.
    /// `modal`: the overlay takes everything, so the focus hides and takes nothing.
    void handle(InputModule& input, bool pointerWentDown, bool modal);
    /// The layout needs to be fresh for handle(): a focus is shown or a pad button it uses
    /// went down.
    bool wantsLayout(const InputModule& input) const;
    /// The focused control's rectangle, when it is still within reach in the current layout;
    /// false (and the focus hidden) otherwise.
    bool shown(Rect& rect);
    Component* focused() const { return focused_.get(); }

    /// A tap at the centre of element `node` would reach its button or slider.
    static bool reachable(const UiLayout& layout, int node);

private:
    /// The reachable control nearest to `from` in `direction` (screen pixels, y down); from
    /// nowhere, the top left one. -1 when there is none.
    int nearest(int from, Vec2 direction) const;
    int focusedNode() const;

    const UiLayout& layout_;
    Ref<Component> focused_;
};

}  // namespace engine

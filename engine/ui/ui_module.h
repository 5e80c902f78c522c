#pragma once
// The UI module: keeps the live canvases and controls of its world, lays them out
// (ui_layout.h), routes pointer and text input to them (ui_input_router.h), and builds the
// draw list the renderer draws (ui_drawing.h).
//
// Order in the frame: after the input module's beginFrame, pointers are routed (presses,
// drags, focus, typed text, the on-screen controls' share of the player's input), then the
// gamepad's focus moves and presses (ui_focus.h); in
// afterLateUpdate fades advance, fields and sliders update what they show, and the draw
// list is rebuilt from all screen- and world-space canvases and the overlay, with the
// gamepad's focus framed on it.
//
// The overlay is immediate-mode: whatever is asked for in a frame (by components in their
// frame calls, by modules before the UI's afterLateUpdate) is drawn in that frame over every
// canvas, in the order asked for, and its panels take the pointers that go down on them in the
// next frame. A modal overlay takes every pointer.
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/render/draw_list.h"
#include "engine/ui/overlay_item.h"
#include "engine/ui/ui_drawing.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_input_router.h"
#include "engine/ui/ui_layout.h"
#include "engine_interface/ui.h"

namespace engine {

class UiModule : public Module {
public:
    void beginFrame() override;
    void afterLateUpdate(float dt) override;

    /// The last built draw list (the renderer's when a Renderer module exists).
    const DrawList& drawList() const { return *drawList_; }
    /// Lays out the canvases as they are now (done every frame; for tests and tools).
    void layoutNow();
    const UiLayout& layout() const { return layout_; }
    const UiFocus& focus() const { return focus_; }
    /// What the last frame's drawing built (nothing when nothing changed).
    const UiBuildStats& lastBuild() const { return drawing_.lastBuild(); }

    // Called by the components.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addControl(Slider& slider);
    void removeControl(Slider& slider);
    void addControl(InputField& field);
    void removeControl(InputField& field);  ///< Also ends its entry.
    void startFade(Graphic& graphic);

    // The overlay of this frame, in pixels from the top left of the screen.
    void guiPanel(Rect rect, Color color);
    /// A frame `width` pixels wide just inside `rect`; takes no pointers.
    void guiFrame(Rect rect, Color color, float width);
    /// A line of text centred in `rect`; takes no pointers itself.
    void guiLabel(Rect rect, std::string_view text, float fontSize, Color color);
    /// A panel with its label; true in the frame it is clicked.
    bool guiButton(Rect rect, std::string_view label);
    /// A pointer went down and up inside `rect` in this frame.
    bool guiClicked(Rect rect) const;
    /// In the next frame every pointer goes to the overlay: none reaches a canvas, and the
    /// pointers canvases hold are let go (buttons unpressed, joysticks reset).
    void guiModal();

private:
    void advanceFades();
    void syncControls();

    std::vector<Canvas*> canvases_;
    std::vector<Slider*> sliders_;
    std::vector<InputField*> fields_;
    std::vector<Ref<Graphic>> fading_;
    UiLayout layout_;
    UiInputRouter router_{layout_};
    UiDrawing drawing_{layout_};
    UiFocus focus_{layout_};
    OverlayItem& nextOverlayItem();
    /// Asked for in this and the last frame; slots are reused, so their texts keep their memory.
    std::vector<OverlayItem> overlay_, lastOverlay_;
    size_t overlayCount_ = 0, lastOverlayCount_ = 0;
    bool modal_ = false, lastModal_ = false;
    DrawList ownList_;
    DrawList* drawList_ = &ownList_;
};

}  // namespace engine

#pragma once
// The UI module: lays out every live canvas, routes pointer input to the top-most element
// under it, and builds the draw list the renderer draws.
//
// Order in the frame: after the input module's beginFrame, pointers are routed (presses,
// drags, focus, typed text, the on-screen controls' share of the player's input); in
// afterLateUpdate fades advance, fields and sliders update what they show, and the draw
// list is rebuilt from all screen- and world-space canvases and the overlay.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/module.h"
#include "engine/input/input_module.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "engine_interface/touch_controls.h"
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

    // Called by the components.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addControl(Slider& slider);
    void removeControl(Slider& slider);
    void addControl(InputField& field);
    void removeControl(InputField& field);  ///< Also ends its entry.
    void startFade(Graphic& graphic);
    bool guiButton(Rect rect, std::string_view label);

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
    struct TextCache {
        std::string text;
        TextStyle style;
        Vec2 box{-1, -1};
        bool richText = true;
        std::vector<RichChar> chars;
        std::vector<PlacedGlyph> glyphs;
        long lastUsed = 0;
    };
    struct GuiItem {
        Rect rect;
        std::string label;
    };

    void route(const PointerEvent& e);
    void pointerDown(const PointerEvent& e);
    void pointerMove(const PointerEvent& e, Capture& c);
    void pointerUp(const PointerEvent& e, const Capture& c);
    Component* handlerAt(Vec2 screen) const;
    bool holds(const Capture& c) const;
    void release(const Capture& c);
    void dragSlider(Slider& slider, Vec2 screen);
    void dragJoystick(Joystick& joystick, Vec2 screen);
    void focus(InputField* field);
    void typeIntoFocused(const InputModule& input);
    void feedPlayerInput(InputModule& input);
    void advanceFades();
    void resetJoystick(Joystick& joystick);
    void syncControls();
    void buildDrawList();
    const std::vector<PlacedGlyph>& glyphsOf(const Text& text, Vec2 box);
    const std::vector<PlacedGlyph>& labelGlyphs(std::string_view label, float fontSize, Vec2 box);

    std::vector<Canvas*> canvases_;
    std::vector<Slider*> sliders_;
    std::vector<InputField*> fields_;
    UiLayout layout_;
    std::vector<Capture> captures_;
    std::vector<Release> releases_;  ///< Pointers let go in this frame (for the overlay).
    std::vector<Ref<Graphic>> fading_;
    Ref<InputField> focused_;
    std::unordered_map<const Text*, TextCache> textCache_;
    std::vector<TextCache> labelCache_;
    std::vector<GuiItem> gui_, lastGui_;
    DrawList ownList_;
    DrawList* drawList_ = &ownList_;
    long frame_ = 0;
};

}  // namespace engine

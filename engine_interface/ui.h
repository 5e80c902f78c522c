#pragma once
// The user-interface toolkit: canvases and their scalers, rect layout, images, texts with colour
// tags, buttons, sliders, text-entry fields, and an immediate-mode overlay.
//
// Layout follows the usual canvas conventions: canvas units, x right and y up, anchors as
// fractions of the parent's rectangle with (0, 0) at its bottom left. An element's scale is its
// object's local scale (x and y), about its pivot; the object's local position and rotation are
// not used by the layout. Screen rectangles handed out (screenRect, gui::button) are in pixels
// from the top left of the screen, like pointer positions.
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/math.h"
#include "engine_interface/reflect.h"
#include "engine_interface/texture.h"

namespace engine {

/// A rectangle in pixels, from the top left of the screen.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

// ---- Canvases -------------------------------------------------------------------------------

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// The root of a UI tree. A screen-space canvas fills the screen and is drawn over the 3D scene;
/// a world-space canvas is placed by its object's transform (one canvas unit is one local unit)
/// and takes no pointer input.
class Canvas : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder =
        0;  ///< Screen-space canvases with a higher order draw on top and are hit first.

    float scaleFactor() const;  ///< Screen pixels per canvas unit (its scaler's, else 1).
    void onEnable();
    void onDisable();
    static void reflect(Reflect<Canvas>& r);
};

/// Scales a screen-space canvas with the screen: the layout is authored for the reference
/// resolution and scaled by the screen's width, its height, or a blend of both.
class CanvasScaler : public Component {
public:
    static constexpr const char* kTypeName = "CanvasScaler";
    Vec2 referenceResolution{800, 600};  ///< Canvas units the layout was made for.
    float matchWidthOrHeight = 0;        ///< 0 scales by width, 1 by height, blended in log space.

    /// Screen pixels per canvas unit on a screen of this size in pixels.
    float scaleFactor(Vec2 screenPixels) const;
    static void reflect(Reflect<CanvasScaler>& r);
};

/// Where an element sits in its parent's rectangle. Objects under a canvas without one fill
/// their parent.
class RectTransform : public Component {
public:
    static constexpr const char* kTypeName = "RectTransform";
    Vec2 anchorMin{0.5f, 0.5f};  ///< Fractions of the parent's rectangle, (0, 0) bottom left.
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       ///< Fractions of its own rectangle.
    Vec2 sizeDelta{100, 100};     ///< Size beyond the anchors' span, canvas units.
    Vec2 anchoredPosition{0, 0};  ///< Pivot from the anchors' reference point, canvas units.

    /// From the last layout (updated every frame, and before pointer input is routed).
    Vec2 size() const { return size_; }              ///< Canvas units, before scaling.
    Rect screenRect() const { return screenRect_; }  ///< Pixels; empty for world-space canvases.
    static void reflect(Reflect<RectTransform>& r);

private:
    friend class UiLayout;
    Vec2 size_{0, 0};
    Rect screenRect_;
};

// ---- Graphics -------------------------------------------------------------------------------

/// What images and texts share: a colour and whether they take pointer input. A graphic is
/// drawn and hit only while it is switched on and its object is active.
class Graphic : public Component {
public:
    Color color;                ///< Multiplies the picture or glyphs; alpha is the opacity.
    bool raycastTarget = true;  ///< Takes pointer input (and stops it reaching what lies under).

    /// Fades an extra opacity factor (starts at 1) to `alpha` over `seconds` of game time
    /// (real time with ignoreTimeScale); it goes on while the graphic is switched off.
    void crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale = false);
    float fadeAlpha() const { return fadeAlpha_; }  ///< The factor's current value, 0..1.

private:
    friend class UiModule;   // fades
    friend class UiDrawing;  // tints
    float fadeAlpha_ = 1, fadeFrom_ = 1, fadeTo_ = 1, fadeSeconds_ = 0, fadeElapsed_ = 0;
    bool fadeRealTime_ = false;
    Color tint_;  ///< A button's state colour, set while drawing.
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

/// A picture (or a plain colour when it has none) stretched over its rectangle.
class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    AssetRef<Texture> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;    ///< Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top.
    float fillAmount = 1;  ///< 0..1 of the picture shown, for filled images.
    static void reflect(Reflect<Image>& r);
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A text in DejaVu Sans. With richText, `<color=NAME>` and `<color=#RRGGBB>` (or #RRGGBBAA)
/// colour the text up to the matching `</color>`; other text in angle brackets is shown as is.
class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
    std::string text;   ///< UTF-8; "\n" breaks the line.
    int fontSize = 14;  ///< Canvas units from one line to the next.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow =
        VerticalWrapMode::Truncate;  ///< Truncate drops lines that do not fit.
    float lineSpacing = 1;           ///< Multiplies the line height.
    bool richText = true;
    static void reflect(Reflect<Text>& r);
};

/// A line through points over its rectangle, for charts: each point is a fraction of the
/// rectangle ((0, 0) its bottom left, (1, 1) its top right, held to 0..1), and from each point
/// the line runs across to the next one's x, then up or down to it, as a balance that changes at
/// moments does. Takes no pointer input.
class LineChart : public Graphic {
public:
    static constexpr const char* kTypeName = "LineChart";
    LineChart() { raycastTarget = false; }
    std::vector<Vec2> points;  ///< In order of x.
    float thickness = 4;       ///< Of the line, canvas units.
    static void reflect(Reflect<LineChart>& r);
};

// ---- Controls -------------------------------------------------------------------------------

/// A button: a tap that goes down and up on it raises onClick. The image it tints is
/// targetGraphic, or the Image on its own object.
class Button : public Component {
public:
    static constexpr const char* kTypeName = "Button";
    Event onClick;
    bool interactable = true;
    bool navigable = true;  ///< The gamepad's focus may come to it (a testers' tab's does not).
    Ref<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Raises onClick as a tap would; false (with the reason) when the button is hidden,
    /// switched off or not interactable.
    bool press(std::string* reason = nullptr);
    /// A tap at its centre would press it now: shown on a screen canvas, interactable, and not
    /// covered by anything that takes pointers (a dialog's backdrop, the overlay).
    bool reachable() const;
    bool isPressed() const { return pressedBy_ != kNoPointer; }  ///< A pointer is down on it.
    static void reflect(Reflect<Button>& r);

private:
    friend class UiInputRouter;
    static constexpr int kNoPointer = -1000;
    int pressedBy_ = kNoPointer;
};

/// An on/off switch over the Button of its object: each click flips isOn, shows `graphic` (the
/// check mark) while on and raises onValueChanged with the new state.
class Toggle : public Component {
public:
    static constexpr const char* kTypeName = "Toggle";
    bool isOn = true;
    Ref<Object> graphic;
    BoolEvent onValueChanged;

    void setIsOn(bool on);  ///< Raises onValueChanged when it changed.
    void awake();
    static void reflect(Reflect<Toggle>& r);
};

/// A slider: a value between minValue and maxValue, set by dragging along its rectangle.
class Slider : public Component {
public:
    static constexpr const char* kTypeName = "Slider";
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    Ref<RectTransform> fillRect;    ///< Stretched from the left edge to the value.
    Ref<RectTransform> handleRect;  ///< Placed at the value.
    Event onValueChanged;

    float value() const { return value_; }
    void setValue(float value);     ///< Clamps to min..max; raises onValueChanged when it changed.
    float normalizedValue() const;  ///< 0..1
    void onEnable();
    void onDisable();
    static void reflect(Reflect<Slider>& r);

private:
    float value_ = 0;
};

/// A text-entry field: a tap focuses it, typed text and Backspace edit `text`, Return ends the
/// entry. It shows `text` in textComponent and placeholder while the text is empty.
class InputField : public Component {
public:
    static constexpr const char* kTypeName = "InputField";
    std::string text;  ///< UTF-8.
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  ///< Characters kept (0: no limit).
    bool interactable = true;
    Event onValueChanged;  ///< Typing changed the text.
    Event onEndEdit;       ///< Return, or a tap elsewhere, ended the entry.

    bool isFocused() const { return focused_; }
    void onEnable();
    void onDisable();  ///< Also ends the entry.
    static void reflect(Reflect<InputField>& r);

private:
    friend class UiInputRouter;
    bool focused_ = false;
};

// ---- Gamepad focus ---------------------------------------------------------------------------
// With a gamepad the d-pad moves a visible focus between the buttons and sliders a tap could
// reach (the first press shows it on the top left one), South presses the focused button, and
// left and right move a focused slider by a tenth of its range; a pointer going down hides the
// focus, and so does its control leaving the screen or being covered. Presses the focus takes
// are not seen by the game (input::getPadButtonDown).

namespace gui {
/// The focused button or slider, while the focus is shown; nullptr otherwise.
Component* focused();
}  // namespace gui

// ---- Immediate-mode overlay ------------------------------------------------------------------

namespace gui {
/// Draws a labelled button over every canvas in this frame; true in the frame it is clicked
/// (a pointer went down and up inside it). Pointer input on it does not reach the canvases.
bool button(Rect rect, std::string_view label);
}  // namespace gui

// ---- Text encoding -------------------------------------------------------------------------

/// UTF-16 units of a UTF-8 text (what per-character effects count); bad bytes are dropped.
std::u16string toUtf16(std::string_view utf8);
/// UTF-8 of UTF-16 units; a lone half of a surrogate pair is dropped.
std::string toUtf8(std::u16string_view utf16);

}  // namespace engine

template <>
const engine::EnumInfo& engine::enumOf<engine::RenderMode>();
template <>
const engine::EnumInfo& engine::enumOf<engine::ImageType>();
template <>
const engine::EnumInfo& engine::enumOf<engine::FillMethod>();
template <>
const engine::EnumInfo& engine::enumOf<engine::TextAnchor>();
template <>
const engine::EnumInfo& engine::enumOf<engine::HorizontalWrapMode>();
template <>
const engine::EnumInfo& engine::enumOf<engine::VerticalWrapMode>();

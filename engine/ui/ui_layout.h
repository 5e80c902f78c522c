#pragma once
// The layout of every live canvas as a flat list of elements in drawing order (parents before
// children, later siblings on top), in canvas units with y up.
#include <span>
#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"

namespace engine {

struct UiNode {
    Object* object = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    LineChart* chart = nullptr;
    Joystick* joystick = nullptr;
    TouchPad* pad = nullptr;
    int parent = -1;                      ///< Index of the parent element; -1 for a canvas root.
    int canvas = 0;                       ///< Index into UiLayout::canvases().
    Vec2 min{0, 0}, max{0, 0};            ///< Corners in canvas units.
    Vec2 scale{1, 1};                     ///< Canvas units per unit of its own layout...
    Vec2 offset{0, 0};                    ///< ...and the canvas point of its layout's zero.
    Vec2 localMin{0, 0}, localMax{0, 0};  ///< Its rectangle in its own layout units.
};

struct UiCanvasFrame {
    Canvas* canvas = nullptr;
    bool world = false;
    float pixelsPerUnit = 1;    ///< Screen canvases.
    Mat4 toWorld{1};            ///< World canvases.
    size_t first = 0, end = 0;  ///< Its nodes.
};

/// Where a rect transform puts its rectangle inside a parent rectangle; out: its corners and
/// its pivot, all in the parent's units.
void placeRect(Vec2 parentMin, Vec2 parentMax, const RectTransform& rt, Vec2& min, Vec2& max,
               Vec2& pivot);

class UiLayout {
public:
    /// Lays out the canvases (world ones first, then screen ones by sorting order) for a
    /// screen of `screen` pixels; updates every rect transform's size and screen rectangle.
    void build(std::span<Canvas* const> canvases, Vec2 screen);

    std::span<const UiNode> nodes() const { return nodes_; }
    std::span<const UiCanvasFrame> canvases() const { return frames_; }
    Vec2 screen() const { return screen_; }
    /// Index of the element of an object, or -1 when it is not laid out.
    int nodeOf(const Object& object) const;
    /// The top-most element under a screen point whose graphic takes pointer input, or -1.
    int hit(Vec2 screenPoint) const;
    Rect screenRect(const UiNode& node) const;  ///< Empty for world canvases.

private:
    void addTree(Object& root, int canvas);

    std::vector<UiNode> nodes_;
    std::vector<UiCanvasFrame> frames_;
    std::vector<std::pair<Object*, int>> stack_;
    Vec2 screen_{0, 0};
};

}  // namespace engine

/*
 * Flattens the object trees of the canvases into one list of nodes, which is read forwards for
 * drawing order and backwards for hit tests. build picks the outermost canvases, sorts them and
 * has addTree append each one's elements, placing every element from its parent's finished node.
 * Parents and canvases are referred to by index, so an index holds only until the next build.
 * Layout is done in canvas units with y up; screenRect and hit convert to and from pixels with y
 * down.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace engine {

// The anchors pick two points in the parent, and sizeDelta is added to the gap between them. In a
// parent from 0 to 100, anchors 0 and 1 with sizeDelta -20, pivot 0.5 and no offset give a size of
// 80 about 50, so 10 to 90. With both anchors equal the gap is zero and sizeDelta is the whole
// size.
void placeRect(Vec2 pmin, Vec2 pmax, const RectTransform& rt, Vec2& min, Vec2& max, Vec2& pivot) {
    Vec2 span = pmax - pmin;
    Vec2 a0 = pmin + rt.anchorMin * span;
    Vec2 a1 = pmin + rt.anchorMax * span;
    Vec2 size = (a1 - a0) + rt.sizeDelta;
    pivot = a0 + (a1 - a0) * rt.pivot + rt.anchoredPosition;
    min = pivot - size * rt.pivot;
    max = min + size;
}

namespace {

// Exact types only: a walk over hundreds of elements cannot afford casts.
void classify(UiNode& n) {
    static const ComponentType* const kRect = &typeOf<RectTransform>();
    static const ComponentType* const kImage = &typeOf<Image>();
    static const ComponentType* const kText = &typeOf<Text>();
    static const ComponentType* const kButton = &typeOf<Button>();
    static const ComponentType* const kSlider = &typeOf<Slider>();
    static const ComponentType* const kField = &typeOf<InputField>();
    static const ComponentType* const kJoystick = &typeOf<Joystick>();
    static const ComponentType* const kPad = &typeOf<TouchPad>();
    static const ComponentType* const kChart = &typeOf<LineChart>();
    // If an object has two components of one type, the later one wins. The pointers are borrowed,
    // not owned.
    for (auto& c : n.object->components()) {
        const ComponentType* t = &c->type();
        Component* p = c.get();
        if (t == kRect)
            n.rect = static_cast<RectTransform*>(p);
        else if (t == kImage)
            n.image = static_cast<Image*>(p);
        else if (t == kText)
            n.text = static_cast<Text*>(p);
        else if (t == kButton)
            n.button = static_cast<Button*>(p);
        else if (t == kSlider)
            n.slider = static_cast<Slider*>(p);
        else if (t == kField)
            n.field = static_cast<InputField*>(p);
        else if (t == kJoystick)
            n.joystick = static_cast<Joystick*>(p);
        else if (t == kPad)
            n.pad = static_cast<TouchPad*>(p);
        else if (t == kChart)
            n.chart = static_cast<LineChart*>(p);
    }
}

// An element with neither image nor text cannot be hit itself, though its children can.
bool takesPointer(const Graphic* g) {
    return g && g->enabled() && g->raycastTarget;
}

}  // namespace

void UiLayout::build(std::span<Canvas* const> canvases, Vec2 screen) {
    screen_ = screen;
    // Clearing keeps the memory, so a rebuild allocates only when the lists outgrow their earlier
    // size.
    nodes_.clear();
    frames_.clear();
    for (Canvas* c : canvases) {
        // A canvas inside another one is laid out as part of it.
        bool nested = false;
        // An outer canvas that is off does not count, and the walk goes on above it.
        for (Object* p = c->object().parent(); p && !nested; p = p->parent())
            if (auto* outer = p->getComponent<Canvas>(); outer && outer->isActiveAndEnabled())
                nested = true;
        if (!nested) frames_.push_back({c, c->renderMode == RenderMode::WorldSpace});
    }
    // World canvases come first, then screen ones by rising sortingOrder. The sort must be stable:
    // world canvases, and screen ones of equal order, keep the order they were passed in.
    std::stable_sort(frames_.begin(), frames_.end(),
                     [](const UiCanvasFrame& a, const UiCanvasFrame& b) {
                         if (a.world != b.world) return a.world;
                         return !a.world && a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
    for (size_t i = 0; i < frames_.size(); ++i) {
        // The reference stays good because frames_ no longer grows here. The scale has to be set
        // before addTree, which divides the screen by it and computes screen rectangles with it.
        UiCanvasFrame& f = frames_[i];
        f.first = nodes_.size();
        if (f.world)
            f.toWorld = f.canvas->object().transform().localToWorld();
        else
            f.pixelsPerUnit = f.canvas->scaleFactor();
        addTree(f.canvas->object(), int(i));
        f.end = nodes_.size();
    }
}

void UiLayout::addTree(Object& root, int canvas) {
    const UiCanvasFrame& frame = frames_[canvas];
    stack_.clear();
    stack_.push_back({&root, -1});
    while (!stack_.empty()) {
        auto [object, parent] = stack_.back();
        stack_.pop_back();
        UiNode n;
        n.object = object;
        n.parent = parent;
        n.canvas = canvas;
        classify(n);
        if (parent < 0) {
            // The canvas itself: the screen in canvas units, or its own rectangle about its pivot.
            if (frame.world) {
                // World layouts are centred on the pivot: the default of 100 by 100 with pivot 0.5
                // runs from -50 to 50.
                Vec2 size = n.rect ? n.rect->sizeDelta : Vec2{100, 100};
                Vec2 pivot = n.rect ? n.rect->pivot : Vec2{0.5f, 0.5f};
                n.localMin = -pivot * size;
                n.localMax = n.localMin + size;
            } else {
                // localMin stays zero, the bottom left corner. A screen 1920 pixels wide at 2
                // pixels per unit is 960 units wide.
                n.localMax = screen_ / frame.pixelsPerUnit;
            }
            n.min = n.localMin;
            n.max = n.localMax;
        } else {
            // Refers into nodes_, so it must not be used after the push_back below, which may move
            // the nodes.
            const UiNode& p = nodes_[parent];
            // An element without a RectTransform takes its parent's whole rectangle and scales
            // about its centre.
            Vec2 min = p.localMin, max = p.localMax, pivot = (min + max) * 0.5f;
            if (n.rect) placeRect(p.localMin, p.localMax, *n.rect, min, max, pivot);
            Vec2 k = Vec2(object->transform().localScale());
            // Its own units are the parent's, scaled about the pivot.
            n.scale = p.scale * k;
            // Keeps the pivot in place under scaling. With a parent of scale 1 and offset 0, a
            // pivot at 50 and k = 2, the offset is 50 * (1 - 2) = -50: 50 maps to -50 + 2 * 50 =
            // 50, while 40 moves out to 30.
            n.offset = p.offset + p.scale * pivot * (Vec2(1) - k);
            n.localMin = min;
            n.localMax = max;
            Vec2 a = n.offset + n.scale * min, b = n.offset + n.scale * max;
            // A negative scale swaps the corners, so they are sorted again.
            n.min = glm::min(a, b);
            n.max = glm::max(a, b);
        }
        int index = int(nodes_.size());
        nodes_.push_back(n);
        if (n.rect) {
            // The size is in the element's own units, before its scale; the screen rectangle
            // includes the scale.
            n.rect->size_ = n.localMax - n.localMin;
            n.rect->screenRect_ = screenRect(n);
        }
        // Pushed last to first, so the first child is popped first and its whole subtree is listed
        // before the next sibling. An inactive child drops out with everything below it.
        auto children = object->children();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->activeSelf()) stack_.push_back({children[i], index});
    }
}

Rect UiLayout::screenRect(const UiNode& n) const {
    const UiCanvasFrame& f = frames_[n.canvas];
    if (f.world) return {};
    float s = f.pixelsPerUnit;
    // The top edge on screen comes from max.y. On a screen 1000 high at 2 pixels per unit, y from
    // 100 to 150 becomes a top of 1000 - 300 = 700 and a height of 100.
    return {n.min.x * s, screen_.y - n.max.y * s, (n.max.x - n.min.x) * s, (n.max.y - n.min.y) * s};
}

int UiLayout::nodeOf(const Object& object) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == &object) return int(i);
    return -1;
}

int UiLayout::hit(Vec2 p) const {
    // Runs backwards over canvases and nodes, so the first match is the one drawn last.
    for (size_t f = frames_.size(); f-- > 0;) {
        const UiCanvasFrame& frame = frames_[f];
        if (frame.world) continue;
        Vec2 c{p.x / frame.pixelsPerUnit, (screen_.y - p.y) / frame.pixelsPerUnit};
        for (size_t i = frame.end; i-- > frame.first;) {
            const UiNode& n = nodes_[i];
            if (!takesPointer(n.image) && !takesPointer(n.text)) continue;
            // The upper edges are excluded, so a point on the line shared by two touching elements
            // belongs to one of them.
            if (c.x >= n.min.x && c.x < n.max.x && c.y >= n.min.y && c.y < n.max.y) return int(i);
        }
    }
    return -1;
}

}  // namespace engine

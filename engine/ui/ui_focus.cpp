#include "engine/ui/ui_focus.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

using input::PadButton;

struct Move {
    PadButton button;
    Vec2 direction;  // screen pixels, y down
};
constexpr std::array<Move, 4> kMoves{{{PadButton::DpadUp, {0, -1}},
                                      {PadButton::DpadDown, {0, 1}},
                                      {PadButton::DpadLeft, {-1, 0}},
                                      {PadButton::DpadRight, {1, 0}}}};
constexpr float kSliderStep = 0.1f;  // of the slider's range, a press of left or right

// The control a node offers the focus: its button or slider, when switched on and interactable
// (and, for a button, navigable).
Component* controlOf(const UiNode& n) {
    if (n.button && n.button->enabled() && n.button->interactable && n.button->navigable)
        return n.button;
    if (n.slider && n.slider->enabled() && n.slider->interactable) return n.slider;
    return nullptr;
}

bool handlesPointers(const UiNode& n) {
    for (const Component* c :
         {static_cast<const Component*>(n.button), static_cast<const Component*>(n.slider),
          static_cast<const Component*>(n.field), static_cast<const Component*>(n.joystick),
          static_cast<const Component*>(n.pad)})
        if (c && c->enabled()) return true;
    return false;
}

}  // namespace

bool UiFocus::reachable(const UiLayout& layout, int node) {
    auto nodes = layout.nodes();
    if (node < 0 || size_t(node) >= nodes.size() || !controlOf(nodes[size_t(node)])) return false;
    const Rect r = layout.screenRect(nodes[size_t(node)]);
    if (r.width <= 0 || r.height <= 0) return false;
    // As a tap is routed: the element hit, or the nearest one above it that handles pointers.
    for (int i = layout.hit(r.center()); i >= 0; i = nodes[size_t(i)].parent) {
        if (i == node) return true;
        if (handlesPointers(nodes[size_t(i)])) return false;
    }
    return false;
}

int UiFocus::focusedNode() const {
    Component* focused = focused_.get();
    if (!focused) return -1;
    const int node = layout_.nodeOf(focused->object());
    if (node < 0 || controlOf(layout_.nodes()[size_t(node)]) != focused) return -1;
    return reachable(layout_, node) ? node : -1;
}

int UiFocus::nearest(int from, Vec2 direction) const {
    auto nodes = layout_.nodes();
    const Vec2 start = from >= 0 ? layout_.screenRect(nodes[size_t(from)]).center() : Vec2{0, 0};
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (int(i) == from || !reachable(layout_, int(i))) continue;
        const Vec2 c = layout_.screenRect(nodes[i]).center();
        float score = 0;
        if (from < 0) {
            score = c.y * 4 + c.x;  // the top row first, then its left end
        } else {
            const Vec2 v = c - start;
            const float along = v.x * direction.x + v.y * direction.y;
            if (along < 1) continue;
            // Off to the side counts double: down goes to what is below, not what is near.
            score = along + 2 * std::abs(v.x * direction.y - v.y * direction.x);
        }
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

bool UiFocus::wantsLayout(const InputModule& input) const {
    if (focused_) return true;
    for (const Move& m : kMoves)
        if (input.padButtonDown(m.button)) return true;
    return input.padButtonDown(PadButton::South);
}

void UiFocus::handle(InputModule& input, bool pointerWentDown, bool modal) {
    if (modal || pointerWentDown) focused_ = nullptr;
    if (modal) return;
    int current = focusedNode();
    if (current < 0) focused_ = nullptr;
    auto nodes = layout_.nodes();
    for (const Move& m : kMoves) {
        if (!input.padButtonDown(m.button)) continue;
        auto* slider = current >= 0 ? nodes[size_t(current)].slider : nullptr;
        if (slider && slider == focused_.get() && m.direction.y == 0) {
            // Whole steps from the minimum, so that ten presses span the range exactly.
            const float step = kSliderStep * (slider->maxValue - slider->minValue);
            const float steps = std::round((slider->value() - slider->minValue) / step);
            slider->setValue(slider->minValue + (steps + m.direction.x) * step);
            input.takePadButton(m.button);
            continue;
        }
        const int next = nearest(current, m.direction);
        if (next >= 0) {
            focused_ = controlOf(nodes[size_t(next)]);
            current = next;
        }
        // With nothing to focus, the press is the game's.
        if (current >= 0) input.takePadButton(m.button);
    }
    if (current >= 0 && input.padButtonDown(PadButton::South)) {
        input.takePadButton(PadButton::South);
        if (auto* button = nodes[size_t(current)].button; button && button == focused_.get())
            button->press();
    }
}

bool UiFocus::shown(Rect& rect) {
    const int node = focusedNode();
    if (node < 0) {
        focused_ = nullptr;
        return false;
    }
    rect = layout_.screenRect(layout_.nodes()[size_t(node)]);
    return true;
}

}  // namespace engine

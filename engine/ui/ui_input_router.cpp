/*
 * Gives each pointer an owner when it goes down and sends its later moves and its release to that
 * owner, whatever lies beneath them by then. Presses, slider values and joystick positions are
 * written straight into the components, while track pad motion and joystick values go back into
 * the InputModule. releaseGone has to run before route in a frame, because it clears the releases
 * that route collects and releasedIn answers from. Typed text takes a separate path to the one
 * focused field. Hit tests read the shared layout, which must be built before pointers are routed.
 */
#include "engine/ui/ui_input_router.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr float kLookPerPixel = 0.1f;

}  // namespace

// [SECTION] pointers

void UiInputRouter::releaseGone(bool modal) {
    releases_.clear();
    // The index moves on only past a capture that is kept: erasing one brings the next into the
    // same place. A pointer dropped here records no release when it goes up later.
    for (size_t i = 0; i < captures_.size();)
        if (holds(captures_[i]) && (!modal || captures_[i].overlay)) {
            ++i;
        } else {
            release(captures_[i]);
            captures_.erase(captures_.begin() + long(i));
        }
}

void UiInputRouter::route(InputModule& input, std::span<const OverlayItem> overlay, bool modal) {
    for (const PointerEvent& e : input.pointerEvents())
        route(e, input, overlay, modal);
}

// Captures on the overlay or without a target have nothing to let go, but stay listed so that
// their Up still records a release.
bool UiInputRouter::holds(const Capture& c) const {
    if (c.overlay || c.target == nullptr) return true;
    Component* t = c.target.get();
    if (!t || !t->isActiveAndEnabled()) return false;
    // Switching off a joystick's image lets go of its finger too.
    if (auto* j = dynamic_cast<Joystick*>(t))
        if (auto* image = j->getComponent<Image>(); image && !image->enabled()) return false;
    return true;
}

// A second pointer may have pressed the same button since and taken over pressedBy_. If pointers 1
// and 2 press in turn, letting go of 1 leaves the button pressed by 2.
void UiInputRouter::release(const Capture& c) {
    Component* t = c.target.get();
    if (auto* b = dynamic_cast<Button*>(t); b && b->pressedBy_ == c.pointer)
        b->pressedBy_ = Button::kNoPointer;
    if (auto* j = dynamic_cast<Joystick*>(t)) resetJoystick(*j);
}

void UiInputRouter::route(const PointerEvent& e, InputModule& input,
                          std::span<const OverlayItem> overlay, bool modal) {
    if (e.kind == PointerEvent::Kind::Down) {
        pointerDown(e, input, overlay, modal);
        return;
    }
    // A Move or Up without a capture is ignored, as after releaseGone dropped its pointer.
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.pointer == e.id; });
    if (it == captures_.end()) return;
    if (e.kind == PointerEvent::Kind::Move) {
        pointerMove(e, *it, input);
        return;
    }
    // Copied, since erasing invalidates the iterator, and erased first, so that click listeners
    // run when the capture is already gone.
    Capture c = *it;
    captures_.erase(it);
    releases_.push_back({c.down, e.position});
    if (!c.overlay) pointerUp(e, c);
}

// Lets a label drawn on a button press that button: the text is hit, and the walk up finds the
// button on its parent. A disabled handler is passed over and the search continues upwards. A miss
// (-1) skips the loop and gives null.
Component* UiInputRouter::handlerAt(Vec2 screen) const {
    int hit = layout_.hit(screen);
    auto nodes = layout_.nodes();
    // The element hit, or the nearest element above it that handles pointers.
    for (int i = hit; i >= 0; i = nodes[i].parent) {
        const UiNode& n = nodes[i];
        for (Component* c : {static_cast<Component*>(n.button), static_cast<Component*>(n.slider),
                             static_cast<Component*>(n.field), static_cast<Component*>(n.joystick),
                             static_cast<Component*>(n.pad)})
            if (c && c->enabled()) return c;
    }
    return nullptr;
}

void UiInputRouter::pointerDown(const PointerEvent& e, InputModule& input,
                                std::span<const OverlayItem> overlay, bool modal) {
    Capture c{e.id, nullptr, e.position, e.position};
    c.overlay = modal;
    for (const OverlayItem& item : overlay)
        if (!item.label && item.takesPointers && item.rect.contains(e.position)) c.overlay = true;
    // A pointer on the overlay has no target, so it also ends the entry of a focused field.
    Component* target = c.overlay ? nullptr : handlerAt(e.position);
    // A tap anywhere but on the focused field ends its entry.
    if (focused_ && target != focused_.get()) focus(nullptr, &input);
    if (auto* b = dynamic_cast<Button*>(target)) {
        // A button that is not interactable still absorbs the tap: the capture is recorded without
        // a target, and nothing behind the button is tried.
        if (b->interactable) {
            b->pressedBy_ = e.id;
            c.target = b;
        }
    } else if (auto* s = dynamic_cast<Slider*>(target)) {
        if (s->interactable) {
            c.target = s;
            // The slider jumps to the pointer at once, without waiting for a Move.
            dragSlider(*s, e.position);
        }
    } else if (auto* f = dynamic_cast<InputField*>(target)) {
        // A field is focused but not captured as a target, so dragging from it does nothing.
        if (f->interactable) focus(f, &input);
    } else if (auto* j = dynamic_cast<Joystick*>(target)) {
        c.target = j;
        dragJoystick(*j, e.position);
    } else if (target) {
        c.target = target;  // a track pad
    }
    // Keeps at most one capture per pointer id, which the lookup in route relies on, even when a
    // Down arrives for an id still listed.
    std::erase_if(captures_, [&](const Capture& old) { return old.pointer == e.id; });
    captures_.push_back(c);
}

void UiInputRouter::pointerMove(const PointerEvent& e, Capture& c, InputModule& input) {
    Component* t = c.target.get();
    if (auto* s = dynamic_cast<Slider*>(t))
        dragSlider(*s, e.position);
    else if (auto* j = dynamic_cast<Joystick*>(t))
        dragJoystick(*j, e.position);
    else if (auto* pad = dynamic_cast<TouchPad*>(t)) {
        // Measured from the previous event, not from the Down, so each stretch of the drag turns
        // the view once.
        Vec2 d = e.position - c.last;
        // Screen y points down and look y up, hence the sign. At sensitivity 1, a move of 10
        // pixels right and 10 up is d = (10, -10) and adds (1, 1).
        input.addTouchLook(Vec2{d.x, -d.y} * (kLookPerPixel * pad->sensitivity));
    }
    c.last = e.position;
}

void UiInputRouter::pointerUp(const PointerEvent& e, const Capture& c) {
    Component* t = c.target.get();
    // Comes before the click, so that listeners find this pointer's hold on the button already
    // ended.
    release(c);
    // A button clicks when the pointer that pressed it is let go over it.
    if (auto* b = dynamic_cast<Button*>(t); b && b->interactable && handlerAt(e.position) == b)
        b->onClick.raise();
}

// Both ends must lie inside: a pointer that slid in from elsewhere or slid out before being let go
// does not count.
bool UiInputRouter::releasedIn(Rect rect) const {
    for (const Release& r : releases_)
        if (rect.contains(r.down) && rect.contains(r.up)) return true;
    return false;
}

// [SECTION] sliders and the on-screen controls

void UiInputRouter::dragSlider(Slider& s, Vec2 screen) {
    auto* rt = s.getComponent<RectTransform>();
    Rect r = rt ? rt->screenRect() : Rect{};
    // Without a rectangle on screen there is no width to divide by, and the value stays as it is.
    if (r.width <= 0) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives t = 0.25, which on a range
    // of 0 to 10 sets 2.5. Beyond the ends the value stays at the nearer limit.
    float t = std::clamp((screen.x - r.x) / r.width, 0.f, 1.f);
    s.setValue(s.minValue + (s.maxValue - s.minValue) * t);
}

void UiInputRouter::dragJoystick(Joystick& j, Vec2 screen) {
    int node = layout_.nodeOf(j.object());
    if (node < 0) return;
    const UiNode& n = layout_.nodes()[node];
    Rect r = layout_.screenRect(n);
    // Full deflection lies at half the shorter side times handleRange. For a rectangle of 200 by
    // 100 pixels and a range of 1 that is 50 pixels, so a pointer 30 right of and 40 above the
    // centre gives (0.6, 0.8).
    float radius = 0.5f * std::min(r.width, r.height) * j.handleRange;
    if (radius <= 0) return;
    Vec2 v = (screen - r.center()) / radius;
    v.y = -v.y;
    // Shortened to length 1 but not otherwise changed, so the direction holds when the finger
    // leaves the circle: (2, 0) becomes (1, 0).
    if (float len = glm::length(v); len > 1) v /= len;
    j.value_ = v;
    // The handle is placed in layout units, not pixels, so its travel is worked out again from the
    // local rectangle.
    Vec2 local = n.localMax - n.localMin;
    if (auto* h = j.handle.get())
        h->anchoredPosition = v * (0.5f * std::min(local.x, local.y) * j.handleRange);
}

void UiInputRouter::resetJoystick(Joystick& j) {
    j.value_ = {0, 0};
    if (auto* h = j.handle.get()) h->anchoredPosition = {0, 0};
}

// Reads the stored value rather than events, so a joystick held still goes on adding its input in
// each frame.
void UiInputRouter::feedPlayerInput(InputModule& input) const {
    for (const Capture& c : captures_)
        if (auto* j = dynamic_cast<Joystick*>(c.target.get())) input.addTouchMove(j->value_);
}

// [SECTION] text entry

void UiInputRouter::focus(InputField* field, InputModule* input) {
    InputField* old = focused_.get();
    // A tap on the field already focused must not end its entry or raise onEndEdit.
    if (old == field) return;
    // All focus state is switched before onEndEdit is raised, so a listener that looks at it or
    // changes the focus starts from the new state.
    focused_ = field;
    if (field) field->focused_ = true;
    // The input module may be missing when a field is removed; the focus still changes then.
    if (input) input->setTextEntry(field != nullptr);
    if (old) {
        old->focused_ = false;
        old->onEndEdit.raise();
    }
}

void UiInputRouter::forget(const InputField& field, InputModule* input) {
    if (focused_.get() == &field) focus(nullptr, input);
}

void UiInputRouter::typeIntoFocused(InputModule& input) {
    InputField* f = focused_.get();
    if (!f) return;
    // Checked before any text is read, so a field switched off during entry takes none of this
    // frame's typing.
    if (!f->isActiveAndEnabled() || !f->interactable) {
        focus(nullptr, &input);
        return;
    }
    static const int kBackspace = input::keyIndex("Backspace"), kReturn = input::keyIndex("Return");
    bool changed = false;
    std::string_view typed = input.text();
    for (size_t pos = 0; pos < typed.size();) {
        size_t start = pos;
        // Moves pos forward even over malformed bytes, so the loop ends.
        char32_t cp = utf8::next(typed, pos);
        // Malformed bytes and control characters are left out; Backspace and Return are handled as
        // keys below.
        if (cp == utf8::kInvalid || cp < 0x20 || cp == 0x7F) continue;
        // The limit counts code points, not bytes: an accented letter stored in two bytes uses up
        // one.
        if (f->characterLimit > 0 && utf8::codePointCount(f->text) >= size_t(f->characterLimit))
            break;
        f->text.append(typed.substr(start, pos - start));
        changed = true;
    }
    // Applied after the typed text, so when both arrive in one frame it removes the last character
    // just typed.
    if (input.keyDown(kBackspace) && !f->text.empty()) {
        utf8::dropLast(f->text);
        changed = true;
    }
    // Raised once per frame however much was typed, and before Return ends the entry, so listeners
    // hear of the last change before onEndEdit.
    if (changed) f->onValueChanged.raise();
    if (input.keyDown(kReturn)) focus(nullptr, &input);
}

}  // namespace engine

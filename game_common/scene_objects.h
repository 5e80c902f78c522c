#pragma once
// The scene objects and texts that scene data names: shown, hidden, filled and found. A missing
// one is skipped, as scenes may leave optional parts out.
#include <span>
#include <string_view>

#include "engine_interface/object.h"
#include "engine_interface/ui.h"

inline void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

inline void setActive(std::span<const engine::Ref<engine::Object>> objects, bool active) {
    for (const auto& o : objects)
        setActive(o, active);
}

/// Puts `o` at `place`: its position, and its orientation as Euler angles (a tilt of the place
/// about more than the vertical comes along too).
inline void placeAt(engine::Object& o, const engine::Object& place) {
    o.transform().setPosition(place.transform().position());
    o.transform().setEulerAngles(place.transform().eulerAngles());
}

/// Sets the text when the field names one.
inline void setText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (auto* t = text.get()) t->text = value;
}

/// The T of the object at `path` below `from` ("[1]" is child 1, "[4]/[1]" child 1 of child 4),
/// or nullptr when there is no such object or it has no T.
template <class T>
T* componentAt(const engine::Object& from, std::string_view path) {
    engine::Object* found = from.find(path);
    return found ? found->getComponent<T>() : nullptr;
}

#pragma once
// Showing and hiding the scene objects that scene data names; a missing one is skipped, as
// scenes may leave optional parts out.
#include <span>

#include "engine_interface/object.h"

inline void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

inline void setActive(std::span<const engine::Ref<engine::Object>> objects, bool active) {
    for (const auto& o : objects)
        setActive(o, active);
}

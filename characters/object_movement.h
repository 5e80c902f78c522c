#pragma once
// Puts scene objects at marked places and shows them, for story moments (a parcel appearing on
// the counter).
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

/// An object and its place.
struct Entries {
    static constexpr const char* kTypeName = "Entries";
    engine::Ref<engine::Object> placedObject;
    engine::Ref<engine::Object> transform;  ///< The place: position and orientation.
    static void reflect(engine::Reflect<Entries>& r);
};

class ObjectMovement : public engine::Component {
public:
    static constexpr const char* kTypeName = "ObjectMovement";

    static inline engine::Ref<ObjectMovement> Instance;
    std::vector<Entries> values;

    void setPositionAtIndex(int index);  ///< Entry `index` at its place, shown.

    void awake();
    static void reflect(engine::Reflect<ObjectMovement>& r);
};

#pragma once
// A label saying what a scene object is in the story; nothing reads it.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

enum class Objects_Definer { Door = 0, Destination = 1, Object_Type_Text = 2, Glowing_Object = 3 };

template <>
inline const engine::EnumInfo& engine::enumOf<Objects_Definer>() {
    static const auto& e = engine::makeEnum(
        "Objects_Definer",
        {{"Door", 0}, {"Destination", 1}, {"Object_Type_Text", 2}, {"Glowing_Object", 3}});
    return e;
}

class ObjectsDefiner : public engine::Component {
public:
    static constexpr const char* kTypeName = "ObjectsDefiner";
    Objects_Definer objects_Definer = Objects_Definer::Door;
    static void reflect(engine::Reflect<ObjectsDefiner>& r);
};

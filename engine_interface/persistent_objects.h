#pragma once
// The objects a scene needs that outlive scene changes (the analytics handler, the ad policy):
// made from their templates when the scene wakes, unless an earlier scene made them.
#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace engine {

class PersistentObjects : public Component {
public:
    static constexpr const char* kTypeName = "PersistentObjects";
    std::vector<Ref<Object>> templates;  ///< {"template": NAME} each.

    void awake();
    static void reflect(Reflect<PersistentObjects>& r);
};

}  // namespace engine

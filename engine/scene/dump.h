#pragma once
// The state of objects as JSON, for playtest dumps: names, paths, flags, transforms, and each
// component's reflected fields (references as paths).
#include <nlohmann/json.hpp>

#include "engine_interface/object.h"

namespace engine {

nlohmann::json dumpObject(const Object& object);
nlohmann::json dumpValue(const void* p, const ValueType& t);

}  // namespace engine

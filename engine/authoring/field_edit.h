#pragma once
// Changing a reflected value of the running game, as an author does in the inspector and a
// script with `set-field`: the value is given as JSON and read by the scene loader's own
// reader, so it passes exactly the checks a scene file's value passes (type, 32-bit range,
// the bound on floats, enumeration members). A refused value changes nothing.
#include <string>
#include <string_view>

#include "engine/scene/json_text.h"
#include "engine_interface/object.h"

namespace engine {

/// Numbers (ints, floats, vectors), bools, texts, colours and enumerations can be edited;
/// references, assets, lists, records and events only in the scene's file.
bool editable(const ValueType& type);

/// Sets the value at `storage` from `value`; false with `error` ("WHAT: WHERE: ...") and
/// nothing changed when the loader would refuse it or the kind cannot be edited.
bool editValue(void* storage, const ValueType& type, const Json& value, const std::string& what,
               const std::string& where, std::string& error);

/// Sets a value of the component, as editValue does: `path` is a field's name, and below it an
/// element's index or a record's field ("levelInfo/0/levelTimeInMinutes"); "enabled" is the
/// component's own flag, as in scene files.
bool setField(Component& component, std::string_view path, const Json& value, std::string& error);

/// Sets one of the object's own values, named as in scene files: "active", or the local
/// "position", "rotation" (Euler angles, degrees) or "scale"; a transform that would carry the
/// object or a child beyond the bound of scene numbers is refused, as the loader refuses it.
bool setObjectValue(Object& object, std::string_view name, const Json& value, std::string& error);

}  // namespace engine

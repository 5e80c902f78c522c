#pragma once
// The inspector's widget for a reflected value of any kind, driven by the registry alone: a
// number, bool, text, colour or enumeration can be changed; references, assets, lists, records
// and events are shown (lists and records open onto their values, which can be changed).
#include <string>

#include "engine/scene/json_text.h"
#include "engine_interface/reflect.h"

namespace engine {

struct ValueWidgets {
    /// Called with the value the author gave and its path below the component's fields
    /// ("levelInfo/0/levelTimeInMinutes"); the inspector passes it on to setField.
    virtual void edit(const std::string& path, const Json& value) = 0;
    /// Called when the author follows a reference to the object it names.
    virtual void follow(Object& target) = 0;

protected:
    ~ValueWidgets() = default;
};

/// One row (or a tree of rows) for the value at `storage`, labelled `label`.
void valueWidget(const std::string& label, void* storage, const ValueType& type,
                 const std::string& path, ValueWidgets& widgets);

}  // namespace engine

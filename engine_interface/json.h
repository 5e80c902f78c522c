#pragma once
// JSON text from outside the app (a downloaded list) read into a plain reflected record: each
// key fills the field of its name, keys the record has no field for are not read, and a field
// whose key is missing keeps its value. Held to the bounds of scene data (nesting depth, number
// range); a record that names objects or asset files cannot be read so.
#include <string>
#include <string_view>

#include "engine_interface/reflect.h"

namespace engine::json {

namespace detail {
bool readInto(std::string_view text, const RecordInfo& type, void* record, std::string& error);
}

/// Fills `record` from `text`; false, with what was wrong and where in `error`, when the text
/// is no JSON object or a value has another type than its field.
template <class R>
bool read(std::string_view text, R& record, std::string& error) {
    return detail::readInto(text, recordOf<R>(), &record, error);
}

}  // namespace engine::json

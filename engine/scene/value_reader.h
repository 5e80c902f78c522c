#pragma once
// Reading reflected values from JSON, shared by scenes, templates and settings assets.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine_interface/reflect.h"

namespace engine {

using Json = nlohmann::json;

/// A reference named in the file, resolved once every object of the file exists.
struct PendingRef {
    void* storage;
    const ValueType* type;
    std::string target;  ///< A path from a root of the file, or "#id".
    std::string where;   ///< JSON path, for errors.
};

struct PendingCall {
    EventCall* call;
    std::string target;
    std::string where;
};

struct ReadContext {
    std::string file;
    std::string error;  ///< The first fault; reading stops there.
    std::vector<PendingRef> refs;
    std::vector<PendingCall> calls;
    /// Loads a template by name for {"template": NAME} references; nullptr when bad.
    const Object* (*loadTemplate)(void* self, const std::string& name) = nullptr;
    void* loader = nullptr;

    bool fail(const std::string& where, const std::string& what);
};

/// Parses a file's text; on a fault, the error names the file, the line and the column.
bool parseJson(const std::string& text, const std::string& file, Json& doc, std::string& error);
/// Reads `j` into the value at `p`; false (with ctx.error set) on the first fault.
bool readValue(void* p, const ValueType& t, const Json& j, ReadContext& ctx,
               const std::string& where);
/// Reads a JSON object's keys into a record's fields; `skip` keys are not fields.
bool readFields(void* owner, const RecordInfo& info, const Json& j, ReadContext& ctx,
                const std::string& where, std::initializer_list<const char*> skip = {});

}  // namespace engine

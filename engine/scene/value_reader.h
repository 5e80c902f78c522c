#pragma once
// Reading reflected values from JSON, shared by scenes, templates and settings assets.
#include <string>
#include <vector>

#include "engine/scene/json_text.h"
#include "engine_interface/reflect.h"

namespace engine {

/// The largest magnitude of a number read into a float: world coordinates, scales and sizes,
/// and every other float of scene, template and settings data. 100 km, where a float still
/// resolves a centimetre; beyond it neither physics nor the nav-mesh bake can work, and past a
/// float's range a number would not even convert. Objects' world positions and scales are held
/// to it as well, whatever their parents add. [Units: m, for coordinates and sizes]
constexpr double kMaxSceneMagnitude = 1e5;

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
    /// Keys a record has no field for are passed over instead of refused (outside data).
    bool skipUnknownKeys = false;

    bool fail(const std::string& where, const std::string& what);
};

/// Reads `j` into the value at `p`; false (with ctx.error set) on the first fault.
bool readValue(void* p, const ValueType& t, const Json& j, ReadContext& ctx,
               const std::string& where);
/// Reads a JSON object's keys into a record's fields; `skip` keys are not fields.
bool readFields(void* owner, const RecordInfo& info, const Json& j, ReadContext& ctx,
                const std::string& where, std::initializer_list<const char*> skip = {});

}  // namespace engine

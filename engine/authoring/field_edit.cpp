/*
 * Writes single values into live components and objects from JSON, putting the reason for a
 * refusal in `error`. setField follows a slash-separated path through the reflection data to an
 * address and its type, and hands both to editValue, which chooses the C++ type for the kind and
 * leaves the checking to readValue. setObjectValue has editValue fill a local and then calls the
 * object's own setters. Its transform values alone may have to be undone, because their effect on
 * the world is measured after they are applied.
 */
#include "engine/authoring/field_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/value_reader.h"

namespace engine {
namespace {

// Reads into a scratch value of the field's own type, then stores it whole: a vector or colour
// refused at its second number leaves the first unchanged too.
template <class V>
bool readWhole(void* storage, const ValueType& type, const Json& value, ReadContext& ctx,
               const std::string& where) {
    // V has to be the C++ type that `type` describes: the reader fills it through that
    // description, and the cast below relies on the same match.
    V scratch{};
    if (!readValue(&scratch, type, value, ctx, where)) return false;
    *static_cast<V*>(storage) = std::move(scratch);
    return true;
}

// The world position and scale of the object and everything below it stay within the bound.
bool withinWorld(const Object& o) {
    const Vec3 p = o.transform().position(), s = o.transform().lossyScale();
    // The comparisons are negated so that NaN fails as well: `NaN <= bound` is false, whereas a
    // plain `> bound` test would let it pass.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(p[i]) <= kMaxSceneMagnitude) || !(std::abs(s[i]) <= kMaxSceneMagnitude))
            return false;
    // A child can leave the bound while its parent stays inside: at local x 10 below a parent
    // scaled by 1000 it lies 10000 away from that parent.
    for (const Object* child : o.children())
        if (!withinWorld(*child)) return false;
    return true;
}

}  // namespace

// These are the kinds that editValue has a case for; a kind added to one switch belongs in the
// other too.
bool editable(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Bool:
        case ValueKind::String:
        case ValueKind::Enum:
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4:
        case ValueKind::Color:
            return true;
        default:
            return false;
    }
}

bool editValue(void* storage, const ValueType& type, const Json& value, const std::string& what,
               const std::string& where, std::string& error) {
    ReadContext ctx;
    ctx.file = what;
    bool ok = false;
    switch (type.kind) {
        case ValueKind::Int:
            ok = readWhole<int>(storage, type, value, ctx, where);
            break;
        case ValueKind::Float:
            ok = readWhole<float>(storage, type, value, ctx, where);
            break;
        case ValueKind::Bool:
            ok = readWhole<bool>(storage, type, value, ctx, where);
            break;
        case ValueKind::String:
            ok = readWhole<std::string>(storage, type, value, ctx, where);
            break;
        case ValueKind::Vec2:
            ok = readWhole<Vec2>(storage, type, value, ctx, where);
            break;
        case ValueKind::Vec3:
            ok = readWhole<Vec3>(storage, type, value, ctx, where);
            break;
        case ValueKind::Vec4:
            ok = readWhole<Vec4>(storage, type, value, ctx, where);
            break;
        case ValueKind::Color:
            ok = readWhole<Color>(storage, type, value, ctx, where);
            break;
        case ValueKind::Enum:
            // The reader checks the member before it stores anything.
            ok = readValue(storage, type, value, ctx, where);
            break;
        default:
            ctx.fail(where, "cannot be changed in the running game (only in its file)");
            break;
    }
    // Written on failure alone, so a success leaves whatever text the caller had in `error`.
    if (!ok) error = ctx.error;
    return ok;
}

bool setField(Component& component, std::string_view path, const Json& value, std::string& error) {
    const ComponentType& type = component.type();
    const std::string what = component.object().path() + ": " + type.name;
    // Tested before the field lookup, so a reflected field of exactly this name is not reachable
    // by this path. The flag goes through setEnabled instead of being written into storage.
    if (path == "enabled") {  // the component's own flag, under its key in scene files
        bool enabled = false;
        if (!editValue(&enabled, valueTypeOf<bool>(), value, what, "/enabled", error)) return false;
        component.setEnabled(enabled);
        return true;
    }
    // Down the path: the component's field, then elements of lists and fields of records.
    void* at = &component;
    const ValueType* t = nullptr;
    // While `record` is set, the next step is a field name; when it is null, `t` describes the
    // value at `at`, which must be a list to go any deeper. `t` is null before the first step
    // alone, when `record` is set.
    const RecordInfo* record = &type.fields;
    std::string where;
    // For "levelInfo/0" (11 characters) the first step ends at 9 and the next starts at 10; there
    // find returns npos, min makes the end 11, and start 12 stops the loop. With `<=`, a trailing
    // slash yields an empty step instead of being ignored.
    for (size_t start = 0; start <= path.size();) {
        size_t end = std::min(path.find('/', start), path.size());
        const std::string step(path.substr(start, end - start));
        start = end + 1;
        if (record) {
            const FieldInfo* f = record->findField(step);
            if (!f)
                return error = what + ": " + record->name + " has no field '" + step + "'", false;
            at = f->address(at);
            t = f->type;
        } else if (t->kind == ValueKind::Array) {
            size_t index = 0;
            // The number must use up the whole step: "2x" stops early, and "-1" or an empty step
            // does not parse as unsigned. The index is compared with the list's size before `at`
            // uses it.
            auto [rest, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
            if (ec != std::errc() || rest != step.data() + step.size() || index >= t->size(at))
                return error = what + ": " + where + ": no element '" + step + "' of " +
                               std::to_string(t->size(at)),
                       false;
            at = t->at(at, index);
            t = t->element;
        } else {
            return error = what + ": " + where + ": holds no '" + step + "'", false;
        }
        where += "/" + step;
        record = t->kind == ValueKind::Record ? t->record() : nullptr;
    }
    // A path may stop at a list or a record; editValue then refuses it by its kind.
    return editValue(at, *t, value, what, where, error);
}

}  // namespace engine

namespace engine {

bool setObjectValue(Object& object, std::string_view name, const Json& value, std::string& error) {
    const std::string what = object.path(), where = "/" + std::string(name);
    if (name == "active") {
        bool active = false;
        if (!editValue(&active, valueTypeOf<bool>(), value, what, where, error)) return false;
        object.setActive(active);
        return true;
    }
    Transform& t = object.transform();
    // A null setter marks an unknown name, which is refused before the value is even read.
    void (Transform::*set)(Vec3) = name == "position"   ? &Transform::setLocalPosition
                                   : name == "rotation" ? &Transform::setLocalEulerAngles
                                   : name == "scale"    ? &Transform::setLocalScale
                                                        : nullptr;
    if (!set) {
        error = what + ": objects have no value '" + std::string(name) +
                "' (active, position, rotation, scale)";
        return false;
    }
    Vec3 v;
    if (!editValue(&v, valueTypeOf<Vec3>(), value, what, where, error)) return false;
    // All three are saved whichever one changes, and the rotation as a quaternion, so that undoing
    // it needs no trip through Euler angles.
    const Vec3 position = t.localPosition(), scale = t.localScale();
    const Quat rotation = t.localRotation();
    (t.*set)(v);
    // The whole subtree must be inside after the edit, even if part of it was already outside
    // before.
    if (withinWorld(object)) return true;
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(scale);
    error = what + ": " + where + ": would carry it beyond " +
            std::to_string(long(kMaxSceneMagnitude)) + " either way in the world";
    return false;
}

}  // namespace engine

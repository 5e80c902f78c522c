/*
 * Converts parsed JSON into reflected values in memory, choosing the conversion by the kind in
 * each ValueType. readValue and readFields call each other to walk nested arrays and records,
 * while readCall takes the entries of an event. Object paths and "#id" texts are not resolved
 * during the walk: they are queued with a storage pointer in the ReadContext's refs and calls, so
 * the storage read into must stay where it is until they are resolved. The first fault is kept in
 * the context and ends the walk, leaving the values read before it already written.
 */
#include "engine/scene/value_reader.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <span>

#include "engine_interface/object.h"

namespace engine {
namespace {

// Completes the "expected ..." part of readValue's mismatch message, so each text has to name all
// the JSON forms that readValue takes for the kind. The "?" is reached only by a value outside the
// listed kinds.
const char* kindName(ValueKind k) {
    switch (k) {
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::String:
            return "a string";
        case ValueKind::Enum:
            return "a member name or number";
        case ValueKind::Vec2:
            return "an array of 2 numbers";
        case ValueKind::Vec3:
            return "an array of 3 numbers";
        case ValueKind::Vec4:
            return "an array of 4 numbers";
        case ValueKind::Color:
            return "[r, g, b(, a)] or \"#RRGGBB(AA)\"";
        case ValueKind::ObjectRef:
            return "an object path, \"#id\", {\"template\": NAME} or null";
        case ValueKind::ComponentRef:
            return "an object path, \"#id\" or null";
        case ValueKind::Asset:
            return "an asset path or null";
        case ValueKind::Array:
            return "an array";
        case ValueKind::Record:
            return "an object";
        case ValueKind::Event:
            return "an array of calls";
    }
    return "?";
}

// The length must match exactly and is tested before any element is touched. Integers count as
// numbers here, so [1, 2.5] passes for n = 2.
bool isNumbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!j[i].is_number()) return false;
    return true;
}

// A number for a float, within kMaxSceneMagnitude; false, with the fault, beyond it.
bool bounded(const Json& j, ReadContext& ctx, const std::string& where) {
    // Compared as a double, before any narrowing to float, so a number too large for a float is
    // refused and not converted. The limit itself passes: 100000 is accepted, 100001 is not.
    if (std::abs(j.get<double>()) <= kMaxSceneMagnitude) return true;
    return ctx.fail(where, "number beyond " + std::to_string(long(kMaxSceneMagnitude)) +
                               " either way: " + excerpt(j));
}

// The numbers of an array already known to hold `n` numbers.
bool readNumbers(const Json& j, float* out, size_t n, ReadContext& ctx, const std::string& where) {
    // Elements are written as they are checked, so a fault at index 2 leaves 0 and 1 already
    // changed. For vectors the caller passes the address of x, which relies on the members lying
    // one after another as floats.
    for (size_t i = 0; i < n; ++i) {
        if (!bounded(j[i], ctx, where + "/" + std::to_string(i))) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
bool readHexColor(const std::string& s, Color& c) {
    unsigned r, g, b, a = 255;
    int used = 0;
    // %n stores how many characters were consumed and does not count towards sscanf's result,
    // hence 3 here and 4 below. The count is needed because %02x is content with one digit:
    // "#12345G" yields three values, but stops after 6 characters and is refused.
    const bool rgb = s.size() == 7 &&
                     std::sscanf(s.c_str(), "#%02x%02x%02x%n", &r, &g, &b, &used) == 3 && used == 7;
    const bool rgba = !rgb && s.size() == 9 &&
                      std::sscanf(s.c_str(), "#%02x%02x%02x%02x%n", &r, &g, &b, &a, &used) == 4 &&
                      used == 9;
    if (!rgb && !rgba) return false;
    // Maps 0..255 to 0..1: "#FF8000" gives 1, about 0.502, 0, and an alpha of 1 from the initial
    // 255, as the short form has none.
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

// Expects a JSON integer. Unsigned values are compared as uint64_t because one above the int64_t
// range would turn negative when read as signed: 18446744073709551615 would become -1 and pass.
bool fitsInt(const Json& j) {
    return j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(INT_MAX)
                                  : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
}

// The kinds of argument an authored call's "argument" can be for.
std::span<const ArgKind> argumentKinds(const Json& call) {
    // The arrays are static because the returned span only refers to them. An integer can serve a
    // float operation too, so 3 offers Int and Float while 3.5 offers Float alone. A null, array
    // or object also ends up under `number`, and readCall then refuses it.
    static constexpr ArgKind none[] = {ArgKind::None},
                             text[] = {ArgKind::Enum, ArgKind::String, ArgKind::Object},
                             truth[] = {ArgKind::Bool}, whole[] = {ArgKind::Int, ArgKind::Float},
                             number[] = {ArgKind::Float};
    if (!call.contains("argument")) return none;
    const Json& a = call["argument"];
    if (a.is_string()) return text;
    if (a.is_boolean()) return truth;
    if (a.is_number_integer()) return whole;
    return number;
}

// `raisedInt`, `raisedBool`: the event is an IntEvent or a BoolEvent, whose raised value an int
// or bool operation may take instead of an argument of its own.
bool readCall(EventCall& call, const Json& j, ReadContext& ctx, const std::string& where,
              bool raisedInt, bool raisedBool) {
    // Checks the call's shape first, then finds the operation, then reads the argument that
    // operation takes. Every fault returns before the call is queued. `call` is expected to be
    // freshly constructed, since parts missing from the JSON are not reset.
    if (!j.is_object()) return ctx.fail(where, "expected a call {\"target\", \"operation\", ...}");
    // A call's keys are fixed, so unknown ones are refused here even when ctx.skipUnknownKeys is
    // set.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            return ctx.fail(where + "/" + excerptText(key), "unknown key of a call");
    if (!j.contains("target") || !j["target"].is_string())
        return ctx.fail(where + "/target", "expected the target object's path");
    if (!j.contains("operation") || !j["operation"].is_string())
        return ctx.fail(where + "/operation", "expected an operation name");
    const std::string op = j["operation"];
    if (j.contains("component")) {
        if (!j["component"].is_string())
            return ctx.fail(where + "/component", "expected a component type name");
        const std::string type = j["component"];
        call.component = findComponentType(type);
        if (!call.component)
            return ctx.fail(where + "/component",
                            "unknown component type '" + excerptText(type) + "'");
        // Operations of one name taking different arguments: the argument authored picks one.
        call.operation = call.component->findOperation(op, argumentKinds(j));
        if (!call.operation)
            return ctx.fail(where + "/operation",
                            type + " has no operation '" + excerptText(op) + "'");
    } else {
        // Without "component" the operation is one of the object's own, and call.component keeps
        // its initial value.
        call.operation = findObjectOperation(op);
        if (!call.operation)
            return ctx.fail(where + "/operation", "objects have no operation '" + excerptText(op) +
                                                      "' (name a component)");
    }
    // Null stands for an argument that was not authored, which lets the cases below tell a missing
    // one from one of the wrong type.
    const Json* arg = j.contains("argument") ? &j["argument"] : nullptr;
    const std::string argWhere = where + "/argument";
    switch (call.operation->argument) {
        case ArgKind::None:
            if (arg) return ctx.fail(argWhere, "'" + op + "' takes no argument");
            break;
        case ArgKind::Int:
            // Leaves call.argument as it was constructed. An authored argument takes precedence,
            // because this branch needs `arg` to be null.
            if (!arg && raisedInt) break;  // takes the value the event is raised with
            if (!arg || !arg->is_number_integer())
                return ctx.fail(argWhere, "'" + op + "' takes an integer");
            if (!fitsInt(*arg))
                return ctx.fail(argWhere, "integer out of 32-bit range: " + excerpt(*arg));
            call.argument = arg->get<int>();
            break;
        case ArgKind::Float:
            if (!arg || !arg->is_number()) return ctx.fail(argWhere, "'" + op + "' takes a number");
            if (!bounded(*arg, ctx, argWhere)) return false;
            call.argument = arg->get<float>();
            break;
        case ArgKind::Bool:
            if (!arg && raisedBool) break;  // takes the value the event is raised with
            if (!arg || !arg->is_boolean())
                return ctx.fail(argWhere, "'" + op + "' takes true or false");
            call.argument = arg->get<bool>();
            break;
        case ArgKind::String:
            if (!arg || !arg->is_string()) return ctx.fail(argWhere, "'" + op + "' takes a string");
            call.argument = arg->get<std::string>();
            break;
        case ArgKind::Enum: {
            // Only member names are taken here, while an enum field in readValue also accepts a
            // number. The member is stored as a plain int.
            const EnumInfo& e = *call.operation->enumInfo;
            int value = 0;
            if (!arg || !arg->is_string() || !e.valueOf(arg->get<std::string>(), value))
                return ctx.fail(argWhere, "'" + op + "' takes a member of " + e.name + " by name");
            call.argument = value;
            break;
        }
        case ArgKind::Object:
            if (!arg || !arg->is_string())
                return ctx.fail(argWhere, "'" + op + "' takes an object path");
            // The variant must hold a Ref<Object> before std::get can give its address; with
            // another alternative active it would throw. The queued pointer leads into `call`, so
            // the call may not be moved or copied elsewhere before the reference is resolved.
            call.argument = Ref<Object>();
            ctx.refs.push_back({&std::get<Ref<Object>>(call.argument), &valueTypeOf<Ref<Object>>(),
                                arg->get<std::string>(), argWhere});
            break;
    }
    // Queued last, once the operation and argument have been accepted; the target is still only
    // text at this point.
    ctx.calls.push_back({&call, j["target"], where + "/target"});
    return true;
}

}  // namespace

// Keeps the first fault and drops later ones, so an outer caller cannot overwrite the precise
// message of an inner one. It returns false in every case, which lets callers write `return
// ctx.fail(...)`. An empty `where` is the root and is shown as "/".
bool ReadContext::fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = file + ": " + (where.empty() ? "/" : where) + ": " + what;
    return false;
}

// `p` must point at storage of exactly the type `t` describes, since it is cast without a check.
// `where` grows by one step per level, so a fault in the third element of a field "items" is
// reported at "/items/2".
bool readValue(void* p, const ValueType& t, const Json& j, ReadContext& ctx,
               const std::string& where) {
    auto wrong = [&] {
        return ctx.fail(where, std::string("expected ") + kindName(t.kind) + ", got " + excerpt(j));
    };
    switch (t.kind) {
        case ValueKind::Int:
            if (!j.is_number_integer()) return wrong();
            if (!fitsInt(j)) return ctx.fail(where, "integer out of 32-bit range: " + excerpt(j));
            *static_cast<int*>(p) = j.get<int>();
            return true;
        case ValueKind::Float:
            if (!j.is_number()) return wrong();
            if (!bounded(j, ctx, where)) return false;
            *static_cast<float*>(p) = j.get<float>();
            return true;
        case ValueKind::Bool:
            if (!j.is_boolean()) return wrong();
            *static_cast<bool*>(p) = j.get<bool>();
            return true;
        case ValueKind::String:
            if (!j.is_string()) return wrong();
            *static_cast<std::string*>(p) = j.get<std::string>();
            return true;
        case ValueKind::Enum: {
            int v = 0;
            if (j.is_string()) {
                // An unknown name is reported with the enum's name, which says more than the
                // general mismatch message from wrong().
                if (!t.enumInfo->valueOf(j.get_ref<const std::string&>(), v))
                    return ctx.fail(where, t.enumInfo->name + " has no member " + excerpt(j));
            } else if (j.is_number_integer()) {
                if (!fitsInt(j))
                    return ctx.fail(where, "integer out of 32-bit range: " + excerpt(j));
                // A number is checked only for fitting an int, not for being the value of a
                // member.
                v = j.get<int>();
            } else {
                return wrong();
            }
            t.setEnum(p, v);
            return true;
        }
        case ValueKind::Vec2:
            if (!isNumbers(j, 2)) return wrong();
            return readNumbers(j, &static_cast<Vec2*>(p)->x, 2, ctx, where);
        case ValueKind::Vec3:
            if (!isNumbers(j, 3)) return wrong();
            return readNumbers(j, &static_cast<Vec3*>(p)->x, 3, ctx, where);
        case ValueKind::Vec4:
            if (!isNumbers(j, 4)) return wrong();
            return readNumbers(j, &static_cast<Vec4*>(p)->x, 4, ctx, where);
        case ValueKind::Color: {
            Color& c = *static_cast<Color*>(p);
            // readHexColor sets no error itself, so wrong() supplies the message and the false
            // result.
            if (j.is_string()) return readHexColor(j.get_ref<const std::string&>(), c) || wrong();
            if (!isNumbers(j, 3) && !isNumbers(j, 4)) return wrong();
            // Starting from ones gives an array of three numbers an alpha of 1. Reading into `v`
            // first also keeps the colour unchanged on a fault. Components are not clamped to
            // 0..1; only the general magnitude limit applies.
            float v[4] = {1, 1, 1, 1};
            if (!readNumbers(j, v, j.size(), ctx, where)) return false;
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            // Null succeeds without writing anything, so the reference keeps the value it had
            // before the read. The same holds for assets below.
            if (j.is_null()) return true;
            // Only an object reference takes this form, and "template" must be the sole key.
            // Anything else that is no string falls through to wrong().
            if (t.kind == ValueKind::ObjectRef && j.is_object() && j.size() == 1 &&
                j.contains("template") && j["template"].is_string()) {
                // A template does not belong to the objects of the file, so it is loaded and
                // stored at once and not queued. The context's loadTemplate must be set before
                // data with such references is read.
                const Object* tmpl = ctx.loadTemplate(ctx.loader, j["template"]);
                if (!tmpl)
                    return ctx.fail(where,
                                    "template '" +
                                        excerptText(j["template"].get_ref<const std::string&>()) +
                                        "' is missing or bad");
                t.setRef(p, const_cast<Object*>(tmpl));
                return true;
            }
            if (!j.is_string()) return wrong();
            // Success here means only that the text was queued; whether the target exists is not
            // yet known. Both `p` and `t` are kept as pointers and must outlive the queue.
            ctx.refs.push_back({p, &t, j.get<std::string>(), where});
            return true;
        case ValueKind::Asset:
            if (j.is_null()) return true;
            if (!j.is_string()) return wrong();
            if (!t.loadAsset(p, j.get<std::string>()))
                return ctx.fail(where, std::string("cannot load ") + t.assetKind + " '" +
                                           excerptText(j.get_ref<const std::string&>()) + "'");
            return true;
        case ValueKind::Array: {
            if (!j.is_array()) return wrong();
            // The array gets its full size before any element is read, because elements may queue
            // pointers to their own storage and a later resize could move them.
            t.resize(p, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!readValue(t.at(p, i), *t.element, j[i], ctx, where + "/" + std::to_string(i)))
                    return false;
            return true;
        }
        case ValueKind::Record:
            if (!j.is_object()) return wrong();
            // The caller's `skip` list is not passed down to nested records, but
            // ctx.skipUnknownKeys still applies to them.
            return readFields(p, *t.record(), j, ctx, where);
        case ValueKind::Event: {
            if (!j.is_array()) return wrong();
            auto& calls = static_cast<Event*>(p)->calls;
            // Clearing before the resize makes every call a new one, so no component or argument
            // from an earlier read remains where readCall leaves a member unset.
            calls.clear();
            calls.resize(j.size());  // sized once: pending calls point into it
            for (size_t i = 0; i < j.size(); ++i)
                if (!readCall(calls[i], j[i], ctx, where + "/" + std::to_string(i), t.carriesInt,
                              t.carriesBool))
                    return false;
            return true;
        }
    }
    return wrong();
}

// Walks the keys of the JSON and not the fields of the record, so a field the JSON does not
// mention keeps its present value and is no fault. `j` is expected to be an object.
bool readFields(void* owner, const RecordInfo& info, const Json& j, ReadContext& ctx,
                const std::string& where, std::initializer_list<const char*> skip) {
    for (auto& [key, value] : j.items()) {
        bool skipped = false;
        // Tested before the field lookup, so a skipped key is passed over even if the record has a
        // field of that name.
        for (const char* s : skip)
            skipped = skipped || key == s;
        if (skipped) continue;
        const FieldInfo* f = info.findField(key);
        if (!f && ctx.skipUnknownKeys) continue;
        if (!f)
            return ctx.fail(where + "/" + excerptText(key),
                            info.name + " has no field '" + excerptText(key) + "'");
        if (!readValue(f->address(owner), *f->type, value, ctx, where + "/" + key)) return false;
    }
    return true;
}

}  // namespace engine

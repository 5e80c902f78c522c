/*
 * Turns an object tree into JSON by walking reflection data. dumpObject writes an object's own
 * state, hands each component field's address and type to dumpValue, then recurses into the
 * children. dumpValue switches on the kind of the type and recurses through arrays and records,
 * while references end as paths, so objects pointing at each other cannot loop.
 */
#include "engine/scene/dump.h"

#include "engine_interface/reflect.h"

namespace engine {
namespace {

// A reference to nothing becomes JSON null, which keeps its key in the output.
nlohmann::json refPath(const Object* o) {
    return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
}

// Reads n floats in a row from the first member's address, so the types passed here must keep
// their members adjacent and in order.
nlohmann::json vec(const float* v, int n) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(v[i]);
    return a;
}

}  // namespace

// p must point at a live value of exactly the type t describes, since the casts below check
// nothing.
nlohmann::json dumpValue(const void* p, const ValueType& t) {
    switch (t.kind) {
        case ValueKind::Int:
            return *static_cast<const int*>(p);
        case ValueKind::Float:
            return *static_cast<const float*>(p);
        case ValueKind::Bool:
            return *static_cast<const bool*>(p);
        case ValueKind::String:
            return *static_cast<const std::string*>(p);
        case ValueKind::Enum: {
            // A value without a name in the enum is written as its number, so it still shows in
            // the dump.
            int v = t.getEnum(p);
            const char* name = t.enumInfo->nameOf(v);
            return name ? nlohmann::json(name) : nlohmann::json(v);
        }
        case ValueKind::Vec2:
            return vec(&static_cast<const Vec2*>(p)->x, 2);
        case ValueKind::Vec3:
            return vec(&static_cast<const Vec3*>(p)->x, 3);
        case ValueKind::Vec4:
            return vec(&static_cast<const Vec4*>(p)->x, 4);
        case ValueKind::Color:
            return vec(&static_cast<const Color*>(p)->r, 4);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return refPath(t.refObject(p));
        case ValueKind::Asset: {
            const std::string& path = t.assetPath(p);
            return path.empty() ? nlohmann::json(nullptr) : nlohmann::json(path);
        }
        case ValueKind::Array: {
            auto a = nlohmann::json::array();
            // The element accessor takes a mutable pointer; the elements are only read here.
            void* m = const_cast<void*>(p);
            for (size_t i = 0, n = t.size(p); i < n; ++i)
                a.push_back(dumpValue(t.at(m, i), *t.element));
            return a;
        }
        case ValueKind::Record: {
            auto o = nlohmann::json::object();
            // Each field is found from the record's own address, so nested records work at any
            // depth.
            for (auto& f : t.record()->fields)
                o[f.name] = dumpValue(f.address(const_cast<void*>(p)), *f.type);
            return o;
        }
        case ValueKind::Event: {
            auto a = nlohmann::json::array();
            for (auto& call : static_cast<const Event*>(p)->calls) {
                // A call with no operation set gets an empty name, and the component key appears
                // only when the call has one.
                nlohmann::json c{{"target", refPath(call.target.get())},
                                 {"operation", call.operation ? call.operation->name : ""}};
                if (call.component) c["component"] = call.component->name;
                // The argument is written by the type it holds: an object as its path, an int as
                // the enum member's name if the operation has an enum that names it, and other
                // values as they are. With no argument held, the key is left out.
                std::visit(
                    [&](auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, Ref<Object>>) {
                            c["argument"] = refPath(v.get());
                        } else if constexpr (std::is_same_v<V, int>) {
                            const EnumInfo* e = call.operation ? call.operation->enumInfo : nullptr;
                            const char* member = e ? e->nameOf(v) : nullptr;
                            if (member)
                                c["argument"] = member;
                            else
                                c["argument"] = v;
                        } else if constexpr (!std::is_same_v<V, std::monostate>) {
                            c["argument"] = v;
                        }
                    },
                    call.argument);
                a.push_back(c);
            }
            return a;
        }
    }
    // Reached only by a kind without a case above; it becomes null.
    return nullptr;
}

// Field values sit under "fields", apart from the component's type and enabled flag, so a field
// with one of those names cannot overwrite them. The whole subtree is copied into the result, so
// its size grows with every descendant.
nlohmann::json dumpObject(const Object& o) {
    const Transform& t = o.transform();
    Vec3 pos = t.position(), euler = t.eulerAngles();
    nlohmann::json j{{"name", o.name()},
                     {"path", o.path()},
                     {"tag", o.tag()},
                     {"activeSelf", o.activeSelf()},
                     {"activeInHierarchy", o.activeInHierarchy()},
                     {"position", vec(&pos.x, 3)},
                     {"eulerAngles", vec(&euler.x, 3)}};
    auto components = nlohmann::json::array();
    for (auto& c : o.components()) {
        nlohmann::json fields = nlohmann::json::object();
        for (auto& f : c->type().fields.fields)
            fields[f.name] = dumpValue(f.address(c.get()), *f.type);
        components.push_back(
            {{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    j["components"] = components;
    auto children = nlohmann::json::array();
    for (Object* child : o.children())
        children.push_back(dumpObject(*child));
    j["children"] = children;
    return j;
}

}  // namespace engine

#pragma once
// Walking reflected values: every object reference inside a component, record or array.
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace engine {

/// Calls `visit(storage, type)` for each ObjectRef/ComponentRef value and each event call's
/// target and object argument inside the value at `p` of type `t`.
template <class Visit>
void forEachRef(void* p, const ValueType& t, Visit&& visit) {
    switch (t.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            visit(p, t);
            break;
        case ValueKind::Event:
            for (auto& call : static_cast<Event*>(p)->calls) {
                visit(&call.target, valueTypeOf<Ref<Object>>());
                if (auto* argument = std::get_if<Ref<Object>>(&call.argument))
                    visit(argument, valueTypeOf<Ref<Object>>());
            }
            break;
        case ValueKind::Array: {
            size_t n = t.size(p);
            for (size_t i = 0; i < n; ++i)
                forEachRef(t.at(p, i), *t.element, visit);
            break;
        }
        case ValueKind::Record:
            for (auto& f : t.record()->fields)
                forEachRef(f.address(p), *f.type, visit);
            break;
        default:
            break;
    }
}

template <class Visit>
void forEachRef(Component& c, Visit&& visit) {
    for (auto& f : c.type().fields.fields)
        forEachRef(f.address(&c), *f.type, visit);
}

}  // namespace engine

// The registry of component types, records and enumerations, and editor-wired events.
#include "engine_interface/reflect.h"

#include <deque>
#include <map>

#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {
namespace {

// Maps names to descriptions it does not own, so a registered description must outlive its use
// here. std::less<> lets lookups take a string_view without building a string. ownedEnums is a
// deque because adding at its end leaves earlier elements where they are, and the enums map points
// at them.
struct Registry {
    std::map<std::string, const ComponentType*, std::less<>> components;
    std::map<std::string, const RecordInfo*, std::less<>> records;
    std::map<std::string, const EnumInfo*, std::less<>> enums;
    std::deque<EnumInfo> ownedEnums;
};

// Built on first use, so static initialisers elsewhere can register types whatever order they run
// in.
Registry& registry() {
    static Registry r;
    return r;
}

// The first registration of a name stays. Registering the same description again is silent; a
// different one under that name is reported and not stored.
template <class Map, class T>
void add(Map& map, const std::string& name, const T* item, const char* what) {
    auto [it, inserted] = map.emplace(name, item);
    if (!inserted && it->second != item)
        log::error("REFLECT", "two {} types named '{}'", what, name);
}

template <class Map>
auto lookup(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// When two names share a value, the one listed first is returned. The pointer goes into members
// and lasts as long as that string does.
const char* EnumInfo::nameOf(int value) const {
    for (auto& [n, v] : members)
        if (v == value) return n.c_str();
    return nullptr;
}

// Leaves value untouched when the name is unknown.
bool EnumInfo::valueOf(std::string_view name, int& value) const {
    for (auto& [n, v] : members)
        if (n == name) {
            value = v;
            return true;
        }
    return false;
}

const FieldInfo* RecordInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view n) const {
    for (auto& op : operations)
        if (op.name == n) return &op;
    return nullptr;
}

// Tells overloads apart by whether they take an argument. If none fits, the first operation of
// that name is returned, so a null result means the name itself is unknown.
const OperationInfo* ComponentType::findOperation(std::string_view n, bool withArgument) const {
    for (auto& op : operations)
        if (op.name == n && (op.argument != ArgKind::None) == withArgument) return &op;
    return findOperation(n);
}

// Looks for an exact argument kind first; among several matches the order of the operations
// decides, not the order of kinds. The fallback looks for an operation without argument only when
// kinds is exactly {None}. If "Set" exists only with a bool, asking for {None} still finds it
// through the last, name-only step.
const OperationInfo* ComponentType::findOperation(std::string_view n,
                                                  std::span<const ArgKind> kinds) const {
    for (auto& op : operations)
        for (ArgKind k : kinds)
            if (op.name == n && op.argument == k) return &op;
    return findOperation(n, kinds.size() != 1 || kinds.front() != ArgKind::None);
}

const std::vector<OperationInfo>& objectOperations() {
    // Operations on the object itself rather than on a component. std::get throws if the value
    // does not hold a bool, so callers must pass the declared kind.
    static const std::vector<OperationInfo> ops{
        {"SetActive", ArgKind::Bool,
         [](void* self, const Value& v) {
             static_cast<Object*>(self)->setActive(std::get<bool>(v));
         }},
    };
    return ops;
}

const OperationInfo* findObjectOperation(std::string_view name) {
    for (auto& op : objectOperations())
        if (op.name == name) return &op;
    return nullptr;
}

const ComponentType* findComponentType(std::string_view name) {
    return lookup(registry().components, name);
}
const RecordInfo* findRecordType(std::string_view name) {
    return lookup(registry().records, name);
}
const EnumInfo* findEnumType(std::string_view name) {
    return lookup(registry().enums, name);
}
void registerComponentType(const ComponentType& t) {
    add(registry().components, t.name, &t, "component");
}
void registerRecordType(const RecordInfo& r) {
    add(registry().records, r.name, &r, "record");
}
void registerEnumType(const EnumInfo& e) {
    add(registry().enums, e.name, &e, "enumeration");
}

const EnumInfo& makeEnum(std::string name, std::vector<std::pair<std::string, int>> members) {
    // Stored in the deque first so that the registered address stays valid. If the name is already
    // taken, the returned description still works, but findEnumType keeps giving the earlier one.
    auto& info = registry().ownedEnums.emplace_back(EnumInfo{std::move(name), std::move(members)});
    registerEnumType(info);
    return info;
}

// Runs the editor-wired calls in order. A call that cannot be made is logged and skipped, and the
// ones after it still run. raised is the event's own value, or null for an event without one.
void Event::makeCalls(const Value* raised) const {
    for (const EventCall& call : calls) {
        Object* target = call.target.get();
        if (!target || !call.operation) {
            log::warning("EVENT", "a call to '{}' has no target any more",
                         (call.operation ? call.operation->name : std::string("?")));
            continue;
        }
        // An empty stored argument means "use the raised value". On a BoolEvent raised with true,
        // a SetActive call without argument receives true, while one that stores false receives
        // false.
        const bool unset = std::holds_alternative<std::monostate>(call.argument) &&
                           call.operation->argument != ArgKind::None;
        if (unset && !raised) {
            log::warning("EVENT", "a call to '{}' of '{}' names no argument and none was raised",
                         call.operation->name, target->path());
            continue;
        }
        const Value& argument = unset ? *raised : call.argument;
        // No component type means the operation acts on the object itself.
        if (!call.component) {
            call.operation->call(target, argument);
            continue;
        }
        // Looked up on each raise, so a component added or replaced since the wiring is found;
        // with several of one type the first is used.
        Component* c = target->getComponent(*call.component);
        if (!c) {
            log::warning("EVENT", "'{}' has no {}", target->path(), call.component->name);
            continue;
        }
        call.operation->call(c, argument);
    }
}

void Event::raise() const {
    makeCalls(nullptr);
    // A listener may add listeners: call the ones present when raised.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied because a listener that adds another may make the vector move its elements while
        // this one is still running.
        auto listener = listeners_[i];
        listener();
    }
}

void BoolEvent::raise(bool value) const {
    // Wired calls come first, then the code listeners. The value is wrapped once and lent to
    // makeCalls by pointer for the length of that call.
    const Value raised = value;
    makeCalls(&raised);
    size_t n = boolListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        auto listener = boolListeners_[i];
        listener(value);
    }
}

void IntEvent::raise(int value) const {
    const Value raised = value;
    makeCalls(&raised);
    size_t n = intListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        auto listener = intListeners_[i];
        listener(value);
    }
}

}  // namespace engine

#pragma once
// The reflection registry: the fields and public operations of every component type and plain
// record, which scene data, editor-wired events, scheduled calls and scripts go through.
//
// A type lists its scene-facing surface once, beside its definition:
//   void GameManager::reflect(engine::Reflect<GameManager>& r) {
//       r.field<&GameManager::coinText>("coinText").op<&GameManager::SetCoin>("SetCoin");
//   }
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine_interface/event.h"
#include "engine_interface/math.h"
#include "engine_interface/ref.h"

namespace engine {

class Object;
class Component;
class Collider;
struct ComponentType;

enum class ValueKind : uint8_t {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Color,
    ObjectRef,
    ComponentRef,
    Asset,
    Array,
    Record,
    Event
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
    const char* nameOf(int value) const;  ///< nullptr when no member has that value.
    bool valueOf(std::string_view name, int& value) const;
};

struct ValueType;

struct FieldInfo {
    std::string name;
    const ValueType* type;
    void* (*address)(void* owner);  ///< owner: a Component* for components, else the record
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::shared_ptr<void> (*make)() = nullptr;  ///< A record with its defaults (not for components)
    void (*assign)(void* to, const void* from) = nullptr;  ///< Copies a whole record; as make
    const FieldInfo* findField(std::string_view name) const;
};

struct ValueType {
    ValueKind kind;
    const EnumInfo* enumInfo = nullptr;                      ///< Enum
    int (*getEnum)(const void*) = nullptr;                   ///< Enum
    void (*setEnum)(void*, int) = nullptr;                   ///< Enum
    const RecordInfo* (*record)() = nullptr;                 ///< Record
    const ComponentType* (*component)() = nullptr;           ///< ComponentRef
    Object* (*refObject)(const void*) = nullptr;             ///< ObjectRef, ComponentRef
    bool (*setRef)(void*, Object*) = nullptr;                ///< false: no such component there
    const ValueType* element = nullptr;                      ///< Array
    size_t (*size)(const void*) = nullptr;                   ///< Array
    void (*resize)(void*, size_t) = nullptr;                 ///< Array
    void* (*at)(void*, size_t) = nullptr;                    ///< Array
    bool carriesInt = false;                                 ///< Event: an IntEvent
    bool carriesBool = false;                                ///< Event: a BoolEvent
    const char* assetKind = nullptr;                         ///< Asset
    bool (*loadAsset)(void*, const std::string&) = nullptr;  ///< Asset: false when unreadable
    const std::string& (*assetPath)(const void*) = nullptr;  ///< Asset
};

/// An Enum argument travels as its member's int and is authored by the member's name.
enum class ArgKind : uint8_t { None, Int, Float, Bool, String, Object, Enum };

struct OperationInfo {
    std::string name;
    ArgKind argument;
    /// self: the Component* (or the Object* for the object's own operations); the argument
    /// has the declared kind.
    void (*call)(void* self, const Value& argument);
    const EnumInfo* enumInfo = nullptr;  ///< Enum: the argument's members.
};

/// A loaded asset shared by every field that names the same file (a clip, a picture, a font).
template <class T>
struct AssetRef {
    std::shared_ptr<T> asset;
    std::string path;  ///< Relative to the assets folder; empty when none.
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return bool(asset); }
};

using HookFn = void (*)(Component&);
using ColliderHookFn = void (*)(Component&, Collider&);

struct ComponentType {
    std::string name;
    RecordInfo fields;
    std::vector<OperationInfo> operations;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  ///< nullptr: not copyable
    HookFn awake = nullptr, onEnable = nullptr, start = nullptr, update = nullptr,
           fixedUpdate = nullptr, lateUpdate = nullptr, onDisable = nullptr, onDestroy = nullptr;
    ColliderHookFn onTriggerEnter = nullptr, onTriggerStay = nullptr, onTriggerExit = nullptr,
                   onCollisionEnter = nullptr, onCollisionExit = nullptr;
    const OperationInfo* findOperation(std::string_view name) const;
    /// The operation of that name that takes an argument, or not, as asked; else any of the name.
    const OperationInfo* findOperation(std::string_view name, bool withArgument) const;
    /// Among operations of one name taking different arguments (playAudio(int) and
    /// playAudio(Audio_Type)): the first whose argument is one of `kinds`; else as above.
    const OperationInfo* findOperation(std::string_view name, std::span<const ArgKind> kinds) const;
};

/// The object's own operations for authored calls ("SetActive" with a bool).
const std::vector<OperationInfo>& objectOperations();
const OperationInfo* findObjectOperation(std::string_view name);

const ComponentType* findComponentType(std::string_view name);
const RecordInfo* findRecordType(std::string_view name);
const EnumInfo* findEnumType(std::string_view name);
void registerComponentType(const ComponentType& type);
void registerRecordType(const RecordInfo& record);
void registerEnumType(const EnumInfo& info);

template <class T>
const ComponentType& typeOf();
template <class R>
const RecordInfo& recordOf();
template <class E>
const EnumInfo& enumOf();
template <class V>
const ValueType& valueTypeOf();

/// Enumerations are reflected by a specialisation naming their members:
///   template <> inline const engine::EnumInfo& engine::enumOf<GameEvent>() { ... }
/// `makeEnum` builds and registers that table once.
const EnumInfo& makeEnum(std::string name, std::vector<std::pair<std::string, int>> members);

/// Name of an enumeration value, or its decimal digits when no member has it.
template <class E>
std::string enumName(E value) {
    const char* n = enumOf<E>().nameOf(int(value));
    return n ? std::string(n) : std::to_string(int(value));
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};
/// Dependent on T, so that Object need only be complete where a reference type is first used.
template <class T, class O>
T* componentOn(O* object) {
    return object->template getComponent<T>();
}
template <class T>
concept HasReflect = requires(T& t) {
    T::reflect;
};

template <class T>
ArgKind argKindOf() {
    using A = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<A, Object*> || std::is_same_v<A, Ref<Object>>)
        return ArgKind::Object;
    else if constexpr (std::is_enum_v<A>)
        return ArgKind::Enum;
    else
        static_assert(sizeof(A) == 0,
                      "operation argument must be int, float, bool, string, object or enum");
}

template <class A>
decltype(auto) argFrom(const Value& v) {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, Object*>)
        return std::get<Ref<Object>>(v).get();
    else if constexpr (std::is_enum_v<B>)
        return B(std::get<int>(v));
    else if constexpr (std::is_same_v<B, std::string_view>)
        return std::string_view(std::get<std::string>(v));
    else
        return std::get<B>(v);
}

/// Components are handed around as Component*; the cast to the derived type goes through it.
template <class C>
C* ownerAs(void* p) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<C*>(static_cast<Component*>(p));
    else
        return static_cast<C*>(p);
}

template <auto M>
struct OpThunk;
template <class C, class R, R (C::*M)()>
struct OpThunk<M> {
    static constexpr ArgKind kind() { return ArgKind::None; }
    static const EnumInfo* enumInfo() { return nullptr; }
    static void call(void* self, const Value&) { (ownerAs<C>(self)->*M)(); }
};
/// The enumeration an operation's argument is, if it is one.
template <class A>
const EnumInfo* argEnumInfo() {
    if constexpr (std::is_enum_v<std::remove_cvref_t<A>>)
        return &enumOf<std::remove_cvref_t<A>>();
    else
        return nullptr;
}
template <class C, class R, class A, R (C::*M)(A)>
struct OpThunk<M> {
    static ArgKind kind() { return argKindOf<A>(); }
    static const EnumInfo* enumInfo() { return argEnumInfo<A>(); }
    static void call(void* self, const Value& v) { (ownerAs<C>(self)->*M)(argFrom<A>(v)); }
};
// Class-wide operations: called on the type, whatever object the call names.
template <class R, R (*M)()>
struct OpThunk<M> {
    static constexpr ArgKind kind() { return ArgKind::None; }
    static const EnumInfo* enumInfo() { return nullptr; }
    static void call(void*, const Value&) { M(); }
};
template <class R, class A, R (*M)(A)>
struct OpThunk<M> {
    static ArgKind kind() { return argKindOf<A>(); }
    static const EnumInfo* enumInfo() { return argEnumInfo<A>(); }
    static void call(void*, const Value& v) { M(argFrom<A>(v)); }
};
}  // namespace detail

/// Collects the fields and operations of a component type or a plain record.
template <class T>
class Reflect {
public:
    explicit Reflect(RecordInfo& fields, std::vector<OperationInfo>* operations)
        : fields_(fields), operations_(operations) {}

    template <auto M>
    Reflect& field(const char* name) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*M)>;
        fields_.fields.push_back({name, &valueTypeOf<V>(),
                                  [](void* o) -> void* { return &(detail::ownerAs<T>(o)->*M); }});
        return *this;
    }
    template <auto M>
    Reflect& op(const char* name) {
        operations_->push_back({name, detail::OpThunk<M>::kind(), &detail::OpThunk<M>::call,
                                detail::OpThunk<M>::enumInfo()});
        return *this;
    }

private:
    RecordInfo& fields_;
    std::vector<OperationInfo>* operations_;
};

template <class R>
const RecordInfo& recordOf() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = R::kTypeName;
        r.make = [] { return std::shared_ptr<void>(std::make_shared<R>()); };
        if constexpr (std::is_copy_assignable_v<R>)
            r.assign = [](void* to, const void* from) {
                *static_cast<R*>(to) = *static_cast<const R*>(from);
            };
        Reflect<R> b(r, nullptr);
        R::reflect(b);
        return r;
    }();
    // Registered once built: the registry keeps its address, not that of the builder's copy.
    static const bool registered = (registerRecordType(info), true);
    (void)registered;
    return info;
}

template <class V>
const ValueType& valueTypeOf() {
    static const ValueType type = [] {
        ValueType t{};
        if constexpr (std::is_same_v<V, int>)
            t.kind = ValueKind::Int;
        else if constexpr (std::is_same_v<V, float>)
            t.kind = ValueKind::Float;
        else if constexpr (std::is_same_v<V, bool>)
            t.kind = ValueKind::Bool;
        else if constexpr (std::is_same_v<V, std::string>)
            t.kind = ValueKind::String;
        else if constexpr (std::is_enum_v<V>) {
            t.kind = ValueKind::Enum;
            t.enumInfo = &enumOf<V>();
            t.getEnum = [](const void* p) { return int(*static_cast<const V*>(p)); };
            t.setEnum = [](void* p, int v) { *static_cast<V*>(p) = V(v); };
        } else if constexpr (std::is_same_v<V, Vec2>)
            t.kind = ValueKind::Vec2;
        else if constexpr (std::is_same_v<V, Vec3>)
            t.kind = ValueKind::Vec3;
        else if constexpr (std::is_same_v<V, Vec4>)
            t.kind = ValueKind::Vec4;
        else if constexpr (std::is_same_v<V, Color>)
            t.kind = ValueKind::Color;
        else if constexpr (std::is_same_v<V, Event>)
            t.kind = ValueKind::Event;
        else if constexpr (std::is_same_v<V, IntEvent>) {
            t.kind = ValueKind::Event;
            t.carriesInt = true;
        } else if constexpr (std::is_same_v<V, BoolEvent>) {
            t.kind = ValueKind::Event;
            t.carriesBool = true;
        } else if constexpr (detail::IsRef<V>::value) {
            using Target = typename detail::IsRef<V>::Target;
            t.refObject = [](const void* p) -> Object* {
                auto* target = static_cast<const V*>(p)->get();
                if constexpr (std::is_same_v<Target, Object>)
                    return target;
                else
                    return target ? &target->object() : nullptr;
            };
            if constexpr (std::is_same_v<Target, Object>) {
                t.kind = ValueKind::ObjectRef;
                t.setRef = [](void* p, Object* o) {
                    *static_cast<V*>(p) = V(o);
                    return true;
                };
            } else {
                t.kind = ValueKind::ComponentRef;
                t.component = [] { return &typeOf<Target>(); };
                t.setRef = [](void* p, Object* o) {
                    Target* c = o ? detail::componentOn<Target>(o) : nullptr;
                    *static_cast<V*>(p) = V(c);
                    return c != nullptr || o == nullptr;
                };
            }
        } else if constexpr (detail::IsAssetRef<V>::value) {
            using Target = typename detail::IsAssetRef<V>::Target;
            t.kind = ValueKind::Asset;
            t.assetKind = Target::kAssetKind;
            t.loadAsset = [](void* p, const std::string& path) {
                auto* ref = static_cast<V*>(p);
                ref->path = path;
                ref->asset = path.empty() ? nullptr : Target::load(path);
                return path.empty() || ref->asset != nullptr;
            };
            t.assetPath = [](const void* p) -> const std::string& {
                return static_cast<const V*>(p)->path;
            };
        } else if constexpr (detail::IsVector<V>::value) {
            using E = typename V::value_type;
            t.kind = ValueKind::Array;
            t.element = &valueTypeOf<E>();
            t.size = [](const void* p) { return static_cast<const V*>(p)->size(); };
            t.resize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
        } else {
            t.kind = ValueKind::Record;
            t.record = [] { return &recordOf<V>(); };
        }
        return t;
    }();
    return type;
}

template <class T>
const ComponentType& typeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = T::kTypeName;
        t.fields.name = t.name;
        t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        // clang-format off
        // One line a hook: the formatter would run the macro calls together as one statement.
#define SHOPKEEP_HOOK(hook)                                                                        \
        if constexpr (requires(T & c) { c.hook(); })                                               \
            t.hook = [](Component& c) { static_cast<T&>(c).hook(); };
        SHOPKEEP_HOOK(awake)
        SHOPKEEP_HOOK(onEnable)
        SHOPKEEP_HOOK(start)
        SHOPKEEP_HOOK(update)
        SHOPKEEP_HOOK(fixedUpdate)
        SHOPKEEP_HOOK(lateUpdate)
        SHOPKEEP_HOOK(onDisable)
        SHOPKEEP_HOOK(onDestroy)
#undef SHOPKEEP_HOOK
#define SHOPKEEP_HOOK(hook)                                                                        \
        if constexpr (requires(T & c, Collider & o) { c.hook(o); })                                \
            t.hook = [](Component& c, Collider& o) { static_cast<T&>(c).hook(o); };
        SHOPKEEP_HOOK(onTriggerEnter)
        SHOPKEEP_HOOK(onTriggerStay)
        SHOPKEEP_HOOK(onTriggerExit)
        SHOPKEEP_HOOK(onCollisionEnter)
        SHOPKEEP_HOOK(onCollisionExit)
#undef SHOPKEEP_HOOK
        // clang-format on
        if constexpr (detail::HasReflect<T>) {
            Reflect<T> b(t.fields, &t.operations);
            T::reflect(b);
        }
        return t;
    }();
    static const bool registered = (registerComponentType(type), true);
    (void)registered;
    return type;
}

/// Makes a component type known to scene data by its name.
template <class T>
void registerType() {
    (void)typeOf<T>();
}

}  // namespace engine

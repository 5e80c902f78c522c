#pragma once
// Weak handles to scene objects and components: index + generation, null once the target is gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;
class Component;

namespace detail {
struct Handle {
    uint32_t index = 0;  ///< 0 is the null handle.
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};
void* resolve(Handle h);  ///< The live target (Object* or Component*), or nullptr.
}  // namespace detail

/// A weak reference: reads as null once its target has been removed.
template <class T>
class Ref {
    using Base =
        std::conditional_t<std::is_same_v<std::remove_const_t<T>, Object>, Object, Component>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : detail::Handle{}) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : Ref(other.get()) {}

    T* get() const {
        void* p = detail::resolve(handle_);
        return p ? static_cast<T*>(static_cast<Base*>(p)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    detail::Handle handle() const { return handle_; }

private:
    detail::Handle handle_;
};

}  // namespace engine

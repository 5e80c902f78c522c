#pragma once
// The base of every component. Lifecycle operations are found by name on the derived type
// (awake, onEnable, start, update, fixedUpdate, lateUpdate, onDisable, onDestroy,
// onTriggerEnter/Stay/Exit, onCollisionEnter/Exit); only those a type has are ever called.
#include <string_view>

#include "engine_interface/ref.h"
#include "engine_interface/routine.h"

namespace engine {

class Object;
class Transform;
struct ComponentType;

namespace detail {
/// An engine module's index for a component; copies of templates start without one.
struct ModuleSlot {
    int value = -1;
    ModuleSlot() = default;
    ModuleSlot(const ModuleSlot&) {}
    ModuleSlot& operator=(const ModuleSlot&) { return *this; }
};
}  // namespace detail

class Component {
public:
    Component() = default;
    Component(const Component&) {}  ///< Copies of templates copy fields, never runtime state.
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }
    detail::Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);  ///< A switched-off component gets no frame or physics calls.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    /// Runs a routine owned by this component; it ends when the object is hidden or removed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    /// Calls the public operation of this component named `operation` later, in game time.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();  ///< Cancels every scheduled call of this component.
    bool isInvoking(std::string_view operation) const;

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    detail::Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  ///< Between onEnable and onDisable.
    int routineCount_ = 0;
    int invokeCount_ = 0;
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
};

}  // namespace engine

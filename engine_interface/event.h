#pragma once
// Editor-wired events: a list of authored calls (target, component, operation, one constant
// argument) plus listeners added by code. Raising makes the authored calls, then the listeners.
// An IntEvent (a BoolEvent) also hands the int (the bool) it is raised with to the calls that
// name no argument.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine_interface/ref.h"

namespace engine {

struct ComponentType;
struct OperationInfo;

/// The one constant argument of an authored call, or of a call by name.
using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

struct EventCall {
    Ref<Object> target;
    const ComponentType* component = nullptr;  ///< nullptr: the object's own operations.
    const OperationInfo* operation = nullptr;
    Value argument;
};

class Event {
public:
    std::vector<EventCall> calls;  ///< Authored in scene data.

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void raise() const;  ///< Calls whose target is gone are skipped with a log line.

protected:
    /// The authored calls in order. A call authored without the argument its operation takes
    /// gets `raised` (an IntEvent's value); without one it is skipped with a log line.
    void makeCalls(const Value* raised) const;

private:
    std::vector<std::function<void()>> listeners_;
};

/// An editor-wired event that carries one int when raised: an authored call to an operation
/// that takes an int and names no argument of its own gets the raised value, and the listeners
/// added by code get it too.
class IntEvent : public Event {
public:
    void addListener(std::function<void(int)> listener) {
        intListeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { intListeners_.clear(); }
    size_t listenerCount() const { return intListeners_.size(); }
    void raise(int value) const;

private:
    std::vector<std::function<void(int)>> intListeners_;
};

/// An editor-wired event that carries one bool when raised (a toggle's new state), handed like
/// an IntEvent's int to bool operations that name no argument, and to the listeners.
class BoolEvent : public Event {
public:
    void addListener(std::function<void(bool)> listener) {
        boolListeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { boolListeners_.clear(); }
    size_t listenerCount() const { return boolListeners_.size(); }
    void raise(bool value) const;

private:
    std::vector<std::function<void(bool)>> boolListeners_;
};

}  // namespace engine

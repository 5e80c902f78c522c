#pragma once
// Editor-wired events: a list of authored calls (target, component, operation, one constant
// argument) plus listeners added by code. Raising makes the authored calls, then the listeners.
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

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine

/*
 * Passes a component's requests on to the world of its object, which does the work for routines
 * and scheduled calls. The component holds its enabled flag and counts of its routines and calls;
 * a count of zero lets the stop, cancel and query functions return without asking the world. A
 * component may have no object, or sit on a template that has no world, so the other requests
 * check for that first.
 */
#include "engine_interface/component.h"
#include "engine/core/world.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again must not tell the world of a change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already set, so the world sees the new state; on a template only the flag
    // changes.
    if (object_ && !object_->isTemplate()) World::of(*object_)->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine.
    if (!object_ || !object_->activeInHierarchy()) {
        log::warning("ROUTINE", "'{}' is not active in the hierarchy; the routine does not start",
                     (object_ ? object_->path() : std::string("?")));
        return {};
    }
    return World::of(*object_)->startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (World* world = object_ ? World::of(*object_) : nullptr) world->stopRoutine(id);
}
// A component with routines or scheduled calls is live, so its object has a world.
void Component::stopAllRoutines() {
    if (routineCount_ > 0) World::of(*object_)->stopRoutines(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // A repeat of -1 fails the `repeat > 0` test in World::Impl::fireScheduledCalls, so the call
    // fires once.
    invokeRepeating(operation, delaySeconds, -1);
}
void Component::invokeRepeating(std::string_view operation, float delay, float repeat) {
    World* world = object_ ? World::of(*object_) : nullptr;
    if (!world) {
        log::warning("INVOKE", "'{}' is not in a world (a template); '{}' is not scheduled",
                     (object_ ? object_->path() : std::string("?")), operation);
        return;
    }
    world->invoke(*this, operation, delay, repeat);
}
void Component::cancelInvoke(std::string_view operation) {
    if (invokeCount_ > 0) World::of(*object_)->cancelInvoke(*this, operation);
}
void Component::cancelInvoke() {
    // The empty name matches every operation in World::cancelInvoke.
    if (invokeCount_ > 0) World::of(*object_)->cancelInvoke(*this, {});
}
bool Component::isInvoking(std::string_view operation) const {
    return invokeCount_ > 0 && World::of(*object_)->isInvoking(*this, operation);
}

}  // namespace engine

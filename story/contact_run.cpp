/*
 * Runs the steps shared by contact handlers and filters repeated calls within one physics step.
 * The filter compares the engine's step count with the last one it saw and forgets its objects
 * once the count has changed.
 */
#include "story/contact_run.h"

#include <algorithm>

#include "engine_interface/time.h"
#include "game_common/scene_objects.h"

engine::Routine ContactRun::run(const engine::Event& event) const {
    if (isDelay) co_await engine::wait::seconds(delay);
    if (isToEnableObjects) setActive(objectsToEnable, true);
    // Hiding follows showing, so an object in both lists ends up hidden.
    if (isToDisableObjects) setActive(objectsToDisable, false);
    event.raise();
}

bool OncePerStep::newStep() {
    const long step = engine::time::fixedStepCount();
    if (step == step_) return false;
    step_ = step;
    seen_.clear();
    return true;
}

bool OncePerStep::first() {
    return newStep();
}

bool OncePerStep::firstFor(const engine::Object& object) {
    // Called for its effect alone: it empties seen_ when a new step has begun.
    newStep();
    if (std::find(seen_.begin(), seen_.end(), object.handle()) != seen_.end()) return false;
    seen_.push_back(object.handle());
    return true;
}

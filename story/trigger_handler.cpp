/*
 * Filters trigger contacts by kind and tag and turns the accepted ones into routines. The three
 * engine callbacks check their own switch and pass their details to contact(), which starts
 * runDetails() for each matching tag. The once lists, kept per kind, let an enter and a stay in
 * the same physics step both run.
 */
#include "story/trigger_handler.h"

#include "engine_interface/object.h"
#include "engine_interface/scenes.h"

namespace AdsPackage::Utilities {

void TriggerDetails::reflect(engine::Reflect<TriggerDetails>& r) {
    reflectShared(r);
    r.field<&TriggerDetails::triggerEvent>("triggerEvent")
        .field<&TriggerDetails::isToDestroyOnTrigger>("isToDestroyOnTrigger")
        .field<&TriggerDetails::destroyTime>("destroyTime");
}

void TriggerHandler::onTriggerEnter(engine::Collider& other) {
    if (isTriggerEnter) contact(Enter, triggerEnterDetails, other);
}

void TriggerHandler::onTriggerStay(engine::Collider& other) {
    if (isTriggerStay) contact(Stay, triggerStayDetails, other);
}

void TriggerHandler::onTriggerExit(engine::Collider& other) {
    if (isTriggerExit) contact(Exit, triggerExitDetails, other);
}

void TriggerHandler::contact(Kind kind, const TriggerDetails& details,
                             const engine::Collider& other) {
    std::vector<OncePerStep>& rules = once[kind];
    // The lists start empty and follow the number of tags, so rules[i] below is in range for each
    // tag index.
    if (rules.size() != comparingTag.size()) rules.resize(comparingTag.size());
    // The tag is compared before first() is asked, so a collider with another tag does not use up
    // that tag's run for this step.
    for (size_t i = 0; i < comparingTag.size(); ++i)
        if (other.object().compareTag(comparingTag[i]) && rules[i].first())
            startRoutine(runDetails(details));
}

// Takes the details by reference and still reads them after the wait; contact() is given this
// handler's own members, not temporaries, for that reason.
engine::Routine TriggerHandler::runDetails(const TriggerDetails& details) {
    co_await details.run(details.triggerEvent);
    // Comes after the run has finished, so destroyTime counts from then, and it removes the
    // handler's object, not the one that touched it.
    if (details.isToDestroyOnTrigger) engine::destroy(object(), details.destroyTime);
}

void TriggerHandler::reflect(engine::Reflect<TriggerHandler>& r) {
    r.field<&TriggerHandler::comparingTag>("comparingTag")
        .field<&TriggerHandler::isTriggerEnter>("isTriggerEnter")
        .field<&TriggerHandler::triggerEnterDetails>("triggerEnterDetails")
        .field<&TriggerHandler::isTriggerStay>("isTriggerStay")
        .field<&TriggerHandler::triggerStayDetails>("triggerStayDetails")
        .field<&TriggerHandler::isTriggerExit>("isTriggerExit")
        .field<&TriggerHandler::triggerExitDetails>("triggerExitDetails");
}

}  // namespace AdsPackage::Utilities

/*
 * Turns the beginning and the end of physical contacts into runs of configured steps. Both
 * callbacks lead to contact(), which lets an object through once per physics step and kind, and
 * starts one routine for each listed tag that matches. The routine awaits the steps shared with
 * ContactRun, which end in the event, and only then requests the removals.
 */
#include "story/collision_handler.h"

#include "engine_interface/object.h"
#include "engine_interface/scenes.h"

namespace AdsPackage::Utilities {

void CollisionDetails::reflect(engine::Reflect<CollisionDetails>& r) {
    reflectShared(r);
    r.field<&CollisionDetails::collisionEvent>("collisionEvent")
        .field<&CollisionDetails::isCurrentObjectToDestroyOnCollision>(
            "isCurrentObjectToDestroyOnCollision")
        .field<&CollisionDetails::currentObjectDestroyTime>("currentObjectDestroyTime")
        .field<&CollisionDetails::isOtherObjectToDestroyOnCollision>(
            "isOtherObjectToDestroyOnCollision")
        .field<&CollisionDetails::otherObjectDestroyTime>("otherObjectDestroyTime");
}

void CollisionHandler::onCollisionEnter(engine::Collider& other) {
    if (isCollisionEnter) contact(Enter, collisionEnterDetails, other);
}

void CollisionHandler::onCollisionExit(engine::Collider& other) {
    if (isCollisionExit) contact(Exit, collisionExitDetails, other);
}

void CollisionHandler::contact(Kind kind, const CollisionDetails& details,
                               engine::Collider& other) {
    // Each kind has its own record, so an enter and an exit of one object in the same step both
    // pass.
    if (!once[kind].firstFor(other.object())) return;
    // The loop does not stop at a match: a tag listed twice starts two runs for one contact.
    for (const std::string& tag : comparingTag)
        if (other.object().compareTag(tag)) startRoutine(runDetails(details, other.object().ref()));
}

// `details` refers to this component's own field and is read again after the wait, so changes made
// meanwhile take effect. `other` is tested after the wait because the object may be gone by then.
engine::Routine CollisionHandler::runDetails(const CollisionDetails& details,
                                             engine::Ref<engine::Object> other) {
    co_await details.run(details.collisionEvent);
    // Removals wait in the engine, not here: removing this object must not call off the other's.
    if (details.isOtherObjectToDestroyOnCollision && other)
        engine::destroy(*other, details.otherObjectDestroyTime);
    // Destroy times count from the end of the shared run: a delay of 2 and a time of 3 remove the
    // object about 5 game seconds after the contact.
    if (details.isCurrentObjectToDestroyOnCollision)
        engine::destroy(object(), details.currentObjectDestroyTime);
}

void CollisionHandler::reflect(engine::Reflect<CollisionHandler>& r) {
    r.field<&CollisionHandler::comparingTag>("comparingTag")
        .field<&CollisionHandler::isCollisionEnter>("isCollisionEnter")
        .field<&CollisionHandler::collisionEnterDetails>("collisionEnterDetails")
        .field<&CollisionHandler::isCollisionExit>("isCollisionExit")
        .field<&CollisionHandler::collisionExitDetails>("collisionExitDetails");
}

}  // namespace AdsPackage::Utilities

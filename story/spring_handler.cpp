/*
 * Flips one scale axis between two values on a timer: start() schedules moveSpring, and each call
 * applies the value the call before did not.
 */
#include "story/spring_handler.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"

void SpringHandler::start() {
    invokeRepeating("moveSpring", kFirstSwitchSeconds, gapTime);
}

void SpringHandler::moveSpring() {
    engine::log::write(engine::log::Level::Debug, "in check");
    const bool was = status;
    status = !status;
    // Chosen by the old flag: the first call finds false and applies minScale, the second finds
    // true and applies maxScale.
    movingDirection.z = was ? maxScale : minScale;
    transform().setLocalScale(movingDirection);
}

void SpringHandler::reflect(engine::Reflect<SpringHandler>& r) {
    r.field<&SpringHandler::maxScale>("maxScale")
        .field<&SpringHandler::minScale>("minScale")
        .field<&SpringHandler::gapTime>("gapTime")
        .op<&SpringHandler::moveSpring>("moveSpring");
}

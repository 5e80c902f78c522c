/*
 * Turns its object a little on each update, in proportion to the time passed.
 */
#include "story/rotation_handler.h"

#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/time.h"

void RotationHandler::update() {
    const float length = glm::length(rotationAxis);
    // An axis of zero length has no direction, and dividing by its length below would give no
    // usable axis.
    if (!isToRotate || length <= 0) return;
    engine::Transform& t = transform();
    const float radians = glm::radians(speed * engine::time::deltaTime());
    // Multiplying on the right turns about the object's own axis. The division makes the axis a
    // unit vector, so its length does not affect the speed.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(radians, rotationAxis / length));
}

void RotationHandler::reflect(engine::Reflect<RotationHandler>& r) {
    r.field<&RotationHandler::isToRotate>("isToRotate")
        .field<&RotationHandler::rotationAxis>("rotationAxis")
        .field<&RotationHandler::speed>("speed");
}

/*
 * Moves a listed object to its marked place and activates it, on request by list index. An index
 * out of range or an entry with an empty reference is logged and changes nothing.
 */
#include "characters/object_movement.h"

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"

void Entries::reflect(engine::Reflect<Entries>& r) {
    r.field<&Entries::placedObject>("placedObject").field<&Entries::transform>("transform");
}

void ObjectMovement::awake() {
    Instance = this;
}

void ObjectMovement::setPositionAtIndex(int index) {
    const Entries* entry =
        index >= 0 && size_t(index) < values.size() ? &values[size_t(index)] : nullptr;
    if (!entry || !entry->placedObject || !entry->transform) {
        engine::log::error("MOVEMENT", "'{}': {} to place at index {} ({} entries)",
                           object().path(), entry ? "no object or no place" : "nothing", index,
                           values.size());
        return;
    }
    // Placed before it is activated, so an object hidden until now does not become active at its
    // old position.
    placeAt(*entry->placedObject, *entry->transform);
    entry->placedObject->setActive(true);
}

void ObjectMovement::reflect(engine::Reflect<ObjectMovement>& r) {
    r.field<&ObjectMovement::values>("values").op<&ObjectMovement::setPositionAtIndex>(
        "setPositionAtIndex");
}

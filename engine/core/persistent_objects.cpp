/*
 * Makes sure that a kept copy exists for each listed template. awake goes through keptCopyOf,
 * which returns a copy already kept for that template, so waking again does not add a second one;
 * entries that are null or no template are reported and skipped.
 */
#include "engine_interface/persistent_objects.h"

#include "engine_interface/log.h"
#include "engine_interface/scenes.h"

namespace engine {

void PersistentObjects::awake() {
    for (const Ref<Object>& t : templates) {
        if (!t || !t->isTemplate()) {
            log::error("OBJECT", "'{}' lists a persistent object that is no template",
                       object().path());
            continue;
        }
        keptCopyOf(*t);
    }
}

void PersistentObjects::reflect(Reflect<PersistentObjects>& r) {
    r.field<&PersistentObjects::templates>("templates");
}

}  // namespace engine

/*
 * Registers the label for reflection under the name "objects_Definer".
 */
#include "story/objects_definer.h"

void ObjectsDefiner::reflect(engine::Reflect<ObjectsDefiner>& r) {
    r.field<&ObjectsDefiner::objects_Definer>("objects_Definer");
}

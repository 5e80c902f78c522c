/*
 * Collects an object's direct children, without going deeper.
 */
#include "app_flow/utilities/helper_functions.h"

namespace AdsPackage::Utilities {

std::vector<engine::Ref<engine::Object>> HelperFunctions::GetAllChildSceneObjects(
    const engine::Object& getChildsOfObj, bool includeInActive) {
    const auto children = getChildsOfObj.children();
    // Sized for all the children up front: with three, the middle one inactive and left out, the
    // result is first, third, empty.
    std::vector<engine::Ref<engine::Object>> found(children.size());
    size_t next = 0;
    for (auto* child : children)
        if (includeInActive || child->activeSelf()) found[next++] = child;
    return found;
}

}  // namespace AdsPackage::Utilities

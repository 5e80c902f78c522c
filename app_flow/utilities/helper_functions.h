#pragma once
// Helpers of the menus' scene data.
#include <vector>

#include "engine_interface/object.h"

namespace AdsPackage::Utilities {

class HelperFunctions {
public:
    /// As many entries as `getChildsOfObj` has children: its active children (every child
    /// with `includeInActive`) in order from index 0, the entries past them empty.
    static std::vector<engine::Ref<engine::Object>> GetAllChildSceneObjects(
        const engine::Object& getChildsOfObj, bool includeInActive);
};

}  // namespace AdsPackage::Utilities

#pragma once
// Shows a row of checkpoints (the children of its object) one at a time and counts them on a
// text found by its tag: "covered / all". Covering the last one raises the completion event.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage::Utilities {

class CheckPointCollectorManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "CheckPointCollectorManager";

    std::string checkPointCountTextTag;  ///< Tag of the object whose text shows the count.
    engine::Event lastCheckPointCompletionEvent;

    /// The checkpoint shown has been covered: the next one shows, or the row is complete.
    void CheckpointCovered();

    void start();
    static void reflect(engine::Reflect<CheckPointCollectorManager>& r);

private:
    void writeCount();

    std::vector<engine::Ref<engine::Object>> checkpoints;  ///< The children, in child order.
    engine::Ref<engine::Text> checkPointCountText;
    int currentCheckPoint = 0;  ///< The checkpoint shown.
    bool allCovered = false;
};

}  // namespace AdsPackage::Utilities

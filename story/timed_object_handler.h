#pragma once
// Raises a list of events one after another at set delays once its object starts, optionally
// each behind a black-out and with the game UI hidden: how a scene times a story moment.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

namespace AdsPackage::Utilities {

/// One timed entry.
struct ObjectsWithTime {
    static constexpr const char* kTypeName = "ObjectsWithTime";
    float time = 0;                 ///< Game seconds after the previous entry (or the start).
    bool isToShowBlackOut = false;  ///< Black the screen out; the event falls in the dark.
    engine::Event actionEvent;
    static void reflect(engine::Reflect<ObjectsWithTime>& r);
};

class TimedObjectHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "TimedObjectHandler";
    static constexpr float kBlackOutSeconds = 2;  ///< Game seconds from fade-in to full black.

    bool isToDisableUI = false;  ///< Hide the game UI while the entries run.
    std::vector<ObjectsWithTime> objectsWithTime;

    void start();
    static void reflect(engine::Reflect<TimedObjectHandler>& r);

private:
    engine::Routine runEntries();
};

}  // namespace AdsPackage::Utilities

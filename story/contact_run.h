#pragma once
// What a trigger run and a contact run share: wait, show objects, hide objects, raise the event.
// The trigger and collision handlers add their own last steps (removals) after it.
#include <vector>

#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

struct ContactRun {
    bool isDelay = false;
    float delay = 0;  ///< Game seconds before the rest.
    bool isToEnableObjects = false;
    std::vector<engine::Ref<engine::Object>> objectsToEnable;
    bool isToDisableObjects = false;
    std::vector<engine::Ref<engine::Object>> objectsToDisable;

    /// Steps 1 to 4 of a run: the wait, the objects shown, those hidden, then `event`.
    engine::Routine run(const engine::Event& event) const;

    /// Lists the shared fields, in their order, in the reflect block of a details record.
    template <class Details>
    static void reflectShared(engine::Reflect<Details>& r) {
        r.template field<&Details::isDelay>("isDelay")
            .template field<&Details::delay>("delay")
            .template field<&Details::isToEnableObjects>("isToEnableObjects")
            .template field<&Details::objectsToEnable>("objectsToEnable")
            .template field<&Details::isToDisableObjects>("isToDisableObjects")
            .template field<&Details::objectsToDisable>("objectsToDisable");
    }
};

/// Passes the first call of each physics step, or the first about each object: colliders
/// that enter, stay or leave together make one run, not one each.
class OncePerStep {
public:
    bool first();  ///< The first call in this physics step.
    /// The first call about `object` in this physics step (an object's several colliders).
    bool firstFor(const engine::Object& object);

private:
    bool newStep();
    long step_ = -1;
    std::vector<engine::detail::Handle> seen_;  ///< The objects of this step so far.
};

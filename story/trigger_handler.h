#pragma once
// Reacts when an object with one of a list of tags enters, stays in or leaves this object's
// trigger volume: for each listed tag it matches, a run waits, shows and hides objects, raises
// the kind's event and may remove this object. A tag listed twice runs twice; colliders that
// enter (stay, leave) in the same physics step make one run of each listed tag.
#include <array>
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "story/contact_run.h"

namespace AdsPackage::Utilities {

/// What one kind of trigger contact does.
struct TriggerDetails : ContactRun {
    static constexpr const char* kTypeName = "TriggerDetails";
    engine::Event triggerEvent;
    bool isToDestroyOnTrigger = false;
    float destroyTime = 0;  ///< Game seconds until the handler's own object is removed.
    static void reflect(engine::Reflect<TriggerDetails>& r);
};

class TriggerHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerHandler";

    std::vector<std::string> comparingTag;  ///< The tags that count.
    bool isTriggerEnter = false;
    TriggerDetails triggerEnterDetails;
    bool isTriggerStay = false;  ///< A run in every physics step a tagged object is inside.
    TriggerDetails triggerStayDetails;
    bool isTriggerExit = false;
    TriggerDetails triggerExitDetails;

    void onTriggerEnter(engine::Collider& other);
    void onTriggerStay(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    static void reflect(engine::Reflect<TriggerHandler>& r);

private:
    enum Kind { Enter, Stay, Exit };
    void contact(Kind kind, const TriggerDetails& details, const engine::Collider& other);
    engine::Routine runDetails(const TriggerDetails& details);

    std::array<std::vector<OncePerStep>, 3> once;  ///< Per kind, one per listed tag.
};

}  // namespace AdsPackage::Utilities

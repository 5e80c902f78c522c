#pragma once
// Reacts when a physical contact with an object of one of a list of tags begins or ends: for
// each listed tag it matches, a run waits, shows and hides objects, raises the kind's event and
// may remove the other object and this one. An object that touches with several colliders in
// one physics step makes one run of each listed tag.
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

/// What the beginning or the end of a contact does.
struct CollisionDetails : ContactRun {
    static constexpr const char* kTypeName = "CollisionDetails";
    engine::Event collisionEvent;
    bool isCurrentObjectToDestroyOnCollision = false;
    float currentObjectDestroyTime = 0;  ///< Game seconds until the handler's object goes.
    bool isOtherObjectToDestroyOnCollision = false;
    float otherObjectDestroyTime = 0;  ///< Game seconds until the other object goes.
    static void reflect(engine::Reflect<CollisionDetails>& r);
};

class CollisionHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "CollisionHandler";

    std::vector<std::string> comparingTag;  ///< The tags that count.
    bool isCollisionEnter = false;
    CollisionDetails collisionEnterDetails;
    bool isCollisionExit = false;
    CollisionDetails collisionExitDetails;

    void onCollisionEnter(engine::Collider& other);
    void onCollisionExit(engine::Collider& other);
    static void reflect(engine::Reflect<CollisionHandler>& r);

private:
    enum Kind { Enter, Exit };
    void contact(Kind kind, const CollisionDetails& details, engine::Collider& other);
    engine::Routine runDetails(const CollisionDetails& details, engine::Ref<engine::Object> other);

    std::array<OncePerStep, 2> once;  ///< Per kind.
};

}  // namespace AdsPackage::Utilities

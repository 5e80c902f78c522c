#pragma once
// Pins a character's hands to two scene objects (the handles of something carried or pushed)
// through the animation's hand IK while it is switched on.
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class IkHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "IkHandler";

    bool isIkActive = false;  ///< The hands follow their targets.
    engine::Ref<engine::Object> rightHandObj;
    engine::Ref<engine::Object> leftHandObj;

    void OnIK();   ///< Pins the hands from the next IK pass on.
    void offIk();  ///< Leaves the hands to the animation from the next IK pass on.

    void start();
    /// The hand goals of this frame's IK pass, which the animation makes right after late update.
    void lateUpdate();
    static void reflect(engine::Reflect<IkHandler>& r);

private:
    void aim(engine::AvatarIKGoal goal, const engine::Object* target, bool pinned);

    engine::Ref<engine::Animator> animator;
    bool toldMissing = false;
};

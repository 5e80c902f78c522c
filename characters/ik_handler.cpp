/*
 * Feeds the Animator's hand goals in each late update, while OnIK and offIk only flip the flag
 * that the next update reads. Both hands go through aim, so one can be pinned while the other,
 * without a target, is left alone.
 */
#include "characters/ik_handler.h"

#include "engine_interface/log.h"

void IkHandler::start() {
    animator = getComponent<engine::Animator>();
    if (!animator)
        engine::log::error("IK", "'{}' has no Animator; its hands cannot be pinned",
                           object().path());
}

void IkHandler::OnIK() {
    isIkActive = true;
}

void IkHandler::offIk() {
    isIkActive = false;
}

void IkHandler::lateUpdate() {
    if (!animator) return;
    // Told once per component, not each frame. If both targets are missing, the line names only
    // the right one.
    if (isIkActive && (!rightHandObj || !leftHandObj) && !toldMissing) {
        toldMissing = true;
        engine::log::error("IK", "'{}' has no {} hand target; that hand is left to the animation",
                           object().path(), rightHandObj ? "left" : "right");
    }
    aim(engine::AvatarIKGoal::RightHand, rightHandObj.get(), isIkActive);
    aim(engine::AvatarIKGoal::LeftHand, leftHandObj.get(), isIkActive);
}

void IkHandler::aim(engine::AvatarIKGoal goal, const engine::Object* target, bool pinned) {
    // Weight 0 is written too, not skipped, because that is what releases a hand after offIk or
    // when its target is gone.
    const float weight = pinned && target ? 1.0f : 0.0f;
    animator->setIKPositionWeight(goal, weight);
    animator->setIKRotationWeight(goal, weight);
    if (!target) return;
    animator->setIKPosition(goal, target->transform().position());
    animator->setIKRotation(goal, target->transform().rotation());
}

void IkHandler::reflect(engine::Reflect<IkHandler>& r) {
    r.field<&IkHandler::isIkActive>("isIkActive")
        .field<&IkHandler::rightHandObj>("rightHandObj")
        .field<&IkHandler::leftHandObj>("leftHandObj")
        .op<&IkHandler::OnIK>("OnIK")
        .op<&IkHandler::offIk>("offIk");
}

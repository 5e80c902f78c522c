/*
 * Plays a list of steps on the Animator of the same object. onEnable rewinds to step 0 and may
 * schedule the first start; from then on currentAnimationTypeIndex names the step to begin next,
 * because startAnimation and getNextAnim both move it on after use. startAnimation writes the
 * integer itself, while getNextAnim returns it for the caller to pass to setInteger.
 */
#include "characters/animation_sequence_definer.h"

#include "characters/player_animation_and_position_handler.h"
#include "engine_interface/log.h"

void AnimationSequenceDefiner::onEnable() {
    animator = getComponent<engine::Animator>();
    currentAnimationTypeIndex = 0;
    // When no PlayerAnimationAndPositionHandler is there, both names stay as they are, at first
    // the defaults from animation_types.h.
    if (const auto* names = PlayerAnimationAndPositionHandler::Instance.get()) {
        sittingBool = names->isSitting;
        animInteger = names->animInt;
    }
    if (isPlayOnAwake) invoke("startAnimation", timeToStartAnim);
}

// A start still pending when the character is hidden is dropped: shown again, it starts over.
void AnimationSequenceDefiner::onDisable() {
    cancelInvoke("startAnimation");
}

// Schedules the overload without an argument by name, so onDisable cancels this start too.
void AnimationSequenceDefiner::startAnimation(float time) {
    invoke("startAnimation", time);
}

// Null, after a log line naming the asker, when the index is outside the list; an empty list fails
// even at 0.
const AnimationTypes* AnimationSequenceDefiner::currentStep(const char* asker) const {
    if (currentAnimationTypeIndex >= 0 && size_t(currentAnimationTypeIndex) < animationTypes.size())
        return &animationTypes[size_t(currentAnimationTypeIndex)];
    engine::log::error("SEQUENCE", "'{}': {} has no step {} ({} steps)", object().path(), asker,
                       currentAnimationTypeIndex, animationTypes.size());
    return nullptr;
}

void AnimationSequenceDefiner::startAnimation() {
    const AnimationTypes* step = currentStep("startAnimation");
    if (!step) return;
    if (auto* a = animator.get()) {
        a->setBool(kStepCanExitParameter, step->canExit);
        a->setBool(sittingBool, step->isSitting);
    }
    // Written after the bools, so they are already set when the integer changes. A refused type
    // does not stop the step: its event is still raised and the index moves on.
    setInteger(int(step->animation_Type));
    step->onReachIndexEvent.raise();
    isAnimStarted = true;
    ++currentAnimationTypeIndex;
}

int AnimationSequenceDefiner::getNextAnim() {
    // With two steps, startAnimation begins step 0, the first getNextAnim gives step 1, and the
    // second returns 0 and clears isAnimStarted. The index then stays put until the next enable.
    if (currentAnimationTypeIndex < 0 ||
        size_t(currentAnimationTypeIndex) >= animationTypes.size()) {
        isAnimStarted = false;
        return 0;
    }
    const AnimationTypes& step = animationTypes[size_t(currentAnimationTypeIndex)];
    if (auto* a = animator.get()) {
        a->setBool(sittingBool, step.isSitting);
        a->setBool(kStepCanExitParameter, step.canExit);
    }
    step.onReachIndexEvent.raise();
    ++currentAnimationTypeIndex;
    return int(step.animation_Type);
}

void AnimationSequenceDefiner::setInteger(int value) {
    engine::Animator* a = animator.get();
    if (!a) {
        engine::log::error("SEQUENCE", "'{}' has no Animator to play {} on", object().path(),
                           engine::enumName(Animation_Type(value)));
        return;
    }
    // Checked before the write, so a refused value leaves the old integer in place: 5 changes
    // nothing when no transition tests for 5.
    if (!playsAnimationType(*a, animInteger, Animation_Type(value))) {
        engine::log::error("SEQUENCE", "'{}': no state plays {}; it holds its pose",
                           object().path(), engine::enumName(Animation_Type(value)));
        return;
    }
    a->setInt(animInteger, value);
}

void AnimationSequenceDefiner::checkIsSitting() {
    const AnimationTypes* step = currentStep("checkIsSitting");
    if (auto* a = animator.get(); a && step) a->setBool(sittingBool, step->isSitting);
}

void AnimationSequenceDefiner::checkCanExitBool() {
    const AnimationTypes* step = currentStep("checkCanExitBool");
    if (auto* a = animator.get(); a && step) a->setBool(kStepCanExitParameter, step->canExit);
}

void AnimationSequenceDefiner::reflect(engine::Reflect<AnimationSequenceDefiner>& r) {
    using D = AnimationSequenceDefiner;
    r.field<&D::isPlayOnAwake>("isPlayOnAwake")
        .field<&D::timeToStartAnim>("timeToStartAnim")
        .field<&D::animationTypes>("animationTypes")
        .field<&D::isAnimStarted>("isAnimStarted")
        // Without an argument first: the scheduled start by name takes the one without.
        .op<static_cast<void (D::*)()>(&D::startAnimation)>("startAnimation")
        .op<static_cast<void (D::*)(float)>(&D::startAnimation)>("startAnimation")
        .op<&D::getNextAnim>("getNextAnim")
        .op<&D::setInteger>("setInteger")
        .op<&D::checkIsSitting>("checkIsSitting")
        .op<&D::checkCanExitBool>("checkCanExitBool");
}

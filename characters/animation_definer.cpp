/*
 * Names the three pose fields to the reflection, so scene data can set them.
 */
#include "characters/animation_definer.h"

void AnimationDefiner::reflect(engine::Reflect<AnimationDefiner>& r) {
    r.field<&AnimationDefiner::isSitting>("isSitting")
        .field<&AnimationDefiner::canExit>("canExit")
        .field<&AnimationDefiner::animation_Type>("animation_Type");
}

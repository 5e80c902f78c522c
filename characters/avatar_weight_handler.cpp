/*
 * Switches the layer weights of one character and remembers the last layer raised, so that the
 * next switch can lower it first. The remembered layer starts as 1, so the first setWeight lowers
 * layer 1 even if nothing raised it.
 */
#include "characters/avatar_weight_handler.h"

#include "engine_interface/log.h"

void AvatarWeightHandler::awake() {
    Instance = this;
}

engine::Animator* AvatarWeightHandler::animator() {
    if (!anim) engine::log::error("IK", "'{}' has no anim to switch layers of", object().path());
    return anim.get();
}

void AvatarWeightHandler::setWeight(int layerIndex) {
    engine::Animator* a = animator();
    if (!a) return;
    if (layerIndex < 0 || layerIndex >= a->layerCount()) {
        engine::log::error("IK", "'{}' has no layer {} ({} layers); the weights stay as they are",
                           a->object().path(), layerIndex, a->layerCount());
        return;
    }
    // Lowering comes first, so choosing the same layer twice still ends at weight 1. From layer 1,
    // setWeight(2) leaves 1 at 0 and 2 at 1.
    a->setLayerWeight(lastUsedLayer, 0);
    lastUsedLayer = layerIndex;
    a->setLayerWeight(layerIndex, 1);
}

void AvatarWeightHandler::ReverseWeight() {
    if (auto* a = animator()) a->setLayerWeight(lastUsedLayer, 0);
}

void AvatarWeightHandler::ReverseWeight(int layerIndex) {
    if (auto* a = animator()) a->setLayerWeight(layerIndex, 0);
}

// Leaves lastUsedLayer alone, so ReverseWeight without an argument does not undo this.
void AvatarWeightHandler::setWeight(engine::Animator& animator, int layerIndex) {
    animator.setLayerWeight(layerIndex, 1);
}

void AvatarWeightHandler::reflect(engine::Reflect<AvatarWeightHandler>& r) {
    using A = AvatarWeightHandler;
    r.field<&A::anim>("anim")
        .op<static_cast<void (A::*)(int)>(&A::setWeight)>("setWeight")
        .op<static_cast<void (A::*)()>(&A::ReverseWeight)>("ReverseWeight")
        .op<static_cast<void (A::*)(int)>(&A::ReverseWeight)>("ReverseWeight");
}

#pragma once
// Brings one layer of a character's state machine to full weight (an upper-body layer for
// carrying) and takes the layer used before back to zero.
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class AvatarWeightHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "AvatarWeightHandler";

    static inline engine::Ref<AvatarWeightHandler> Instance;
    engine::Ref<engine::Animator> anim;  ///< The character whose layers are switched.

    /// Makes `layerIndex` the one extra layer at full weight: the last used goes to 0.
    void setWeight(int layerIndex);
    void ReverseWeight();                ///< The last used layer to 0.
    void ReverseWeight(int layerIndex);  ///< That layer to 0.
    /// That layer of any character to full weight; the last used layer stays as it is.
    static void setWeight(engine::Animator& animator, int layerIndex);

    void awake();
    static void reflect(engine::Reflect<AvatarWeightHandler>& r);

private:
    engine::Animator* animator();

    int lastUsedLayer = 1;
};

#pragma once
// The step model on any animated character besides the double: its steps start by themselves
// a while after it is shown (or when asked), and the scene moves them on with getNextAnim and
// setInteger; OnStateExitOfAnimation on its states holds each state until "AnimInt" changes.
#include <string>
#include <vector>

#include "characters/animation_types.h"
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class AnimationSequenceDefiner : public engine::Component {
public:
    static constexpr const char* kTypeName = "AnimationSequenceDefiner";

    bool isPlayOnAwake = true;  ///< Start the steps by themselves whenever it is enabled.
    float timeToStartAnim = 0;  ///< Game seconds from enabling to the first step.
    std::vector<AnimationTypes> animationTypes;  ///< The steps, at least one.
    bool isAnimStarted = false;

    void startAnimation(float time);  ///< Begins the current step `time` game seconds from now.
    void startAnimation();            ///< Begins the current step.
    /// Moves on to the next step and returns its type (not written); None past the last.
    int getNextAnim();
    /// Sets "AnimInt"; a type no state of the character plays is refused with a log line.
    void setInteger(int value);
    void checkIsSitting();    ///< "IsSitting" from the current step.
    void checkCanExitBool();  ///< "canExit" from the current step.

    void onEnable();
    void onDisable();
    static void reflect(engine::Reflect<AnimationSequenceDefiner>& r);

private:
    const AnimationTypes* currentStep(const char* asker) const;

    int currentAnimationTypeIndex = 0;
    std::string sittingBool{kIsSittingParameter};
    std::string animInteger{kAnimIntParameter};
    engine::Ref<engine::Animator> animator;
};

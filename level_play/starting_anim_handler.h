#pragma once
// The opening animation of an install's first visit, played with the game controls hidden; a
// skip button is offered once it has been seen to its end, and at its end the controls and the
// main camera come back.
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

class StartingAnimHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "StartingAnimHandler";
    static constexpr float kSkipSeconds = 2;  ///< Game seconds from the skip to the end.

    bool isToShowAnim = false;                      ///< This scene plays the animation.
    engine::Ref<engine::Object> startingAnimation;  ///< The animation's content.
    engine::Ref<engine::Object> skipBtn;
    /// Raised when the animation completes; the scene wires what that brings back (the main
    /// camera in place of the story camera, the game panel).
    engine::Event onCompleteAnim;
    /// Raised when the skip is pressed; the scene wires the black-out that covers the cut.
    engine::Event onSkipAnim;
    /// Appended to "FirstTimeUse" to form the stored key of a completed animation.
    static constexpr std::string_view STARTING_ANIM = "StartinAnim";

    void skipBtnPressed();
    /// The end of the animation (its end event in the scene, the skip, or the game manager's
    /// clock) and of the game manager's opening; only the first call of a visit counts.
    void onAnimComplete();

    void start();
    static void reflect(engine::Reflect<StartingAnimHandler>& r);

private:
    engine::Routine skipAnimation();

    bool ended = false;  ///< onAnimComplete has run this visit.
};

#pragma once
// A short text that floats upwards and fades out, then hides itself: the amount the wallet
// takes off ("-500"). It sits on the object of a UI text and moves that text's rectangle; when
// it is switched off it is back at its first place and opacity, ready for the next show.
// Both the menus' wallet and the story's scenes use it, so it lives below both.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class AnimateText : public engine::Component {
public:
    static constexpr const char* kTypeName = "AnimateText";

    float moveSpeed = 100;  ///< Upward speed, canvas units per second.
    float alphaValue = 1;   ///< Opacity now.

    /// Shows `animatedString` and starts it floating; a float under way starts over.
    void showAnimatedText(const std::string& animatedString);
    /// Every 0.02 s of game time: rise and fade by the last frame's duration.
    engine::Routine animatedTextIEnumerator();

    void onDisable();
    static void reflect(engine::Reflect<AnimateText>& r);

private:
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::RectTransform> rect;
    float oldAlphaValue = 1;
    engine::Vec2 oldPosition{0, 0};  ///< The rectangle's place at the first show.
    bool captured = false;
    engine::RoutineId floating;
};

}  // namespace AdsPackage

/*
 * Starts alpha fades on UI graphics and binds the fields of images, texts and line charts to their
 * names in scene data. A fade is recorded on the graphic itself, which is then handed to the UI
 * module to be carried on.
 */
#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/ui.h"

namespace engine {

void Graphic::crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    // A fade starts from the alpha shown now, so replacing one midway causes no jump: interrupted
    // at 0.4, a new fade to 1 runs from 0.4.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = std::clamp(alpha, 0.f, 1.f);
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
    fadeRealTime_ = ignoreTimeScale;
    World* world = World::of(object());
    UiModule* ui = world ? world->module<UiModule>() : nullptr;
    // With no duration, or no UI module to hand the fade to, the alpha goes straight to its
    // clamped target.
    if (seconds <= 0 || !ui) {
        fadeAlpha_ = fadeTo_;
        return;
    }
    ui->startFade(*this);
}

void Image::reflect(Reflect<Image>& r) {
    r.field<&Image::sprite>("sprite")
        .field<&Image::color>("color")
        .field<&Image::raycastTarget>("raycastTarget")
        .field<&Image::type>("imageType")  // "type" names the component in scene data
        .field<&Image::fillMethod>("fillMethod")
        .field<&Image::fillOrigin>("fillOrigin")
        .field<&Image::fillAmount>("fillAmount");
}

void Text::reflect(Reflect<Text>& r) {
    r.field<&Text::text>("text")
        .field<&Text::color>("color")
        .field<&Text::raycastTarget>("raycastTarget")
        .field<&Text::fontSize>("fontSize")
        .field<&Text::alignment>("alignment")
        .field<&Text::horizontalOverflow>("horizontalOverflow")
        .field<&Text::verticalOverflow>("verticalOverflow")
        .field<&Text::lineSpacing>("lineSpacing")
        .field<&Text::richText>("richText");
}

void LineChart::reflect(Reflect<LineChart>& r) {
    r.field<&LineChart::color>("color")
        .field<&LineChart::points>("points")
        .field<&LineChart::thickness>("thickness");
}

}  // namespace engine

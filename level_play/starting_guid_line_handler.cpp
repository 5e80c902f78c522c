#include "level_play/starting_guid_line_handler.h"

#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

void StartingGuidLineHandler::awake() {
    instance = this;
}

void StartingGuidLineHandler::StartGuideLine() {
    // A guide already done opens the shop at once, as its end would.
    if (engine::prefs::getInt(PrefsConstants::GuideLine_Complete) != 0) {
        onStartCustomers.raise();
        return;
    }
    setActive(GuideLineBox, true);
    typeCurrent();
}

void StartingGuidLineHandler::typeCurrent() {
    // A guide without texts types nothing: the next button ends it at once.
    const size_t i = size_t(currentGuidline);
    startRoutine(typeGuideLine(i < GuideLines.size() ? GuideLines[i] : std::string()));
}

engine::Routine StartingGuidLineHandler::typeGuideLine(std::string text) {
    if (auto* shown = GuideLineText.get()) shown->text.clear();
    // Letter by letter as the text toolkit counts them (UTF-16 units, as the fonts' effects do).
    const std::u16string letters = engine::toUtf16(text);
    for (size_t n = 1; n <= letters.size(); ++n) {
        if (auto* shown = GuideLineText.get())
            shown->text = engine::toUtf8(std::u16string_view(letters).substr(0, n));
        co_await engine::wait::seconds(kSecondsPerCharacter);
    }
    setActive(NextBtn, true);
}

void StartingGuidLineHandler::NextGuideLine() {
    setActive(NextBtn, false);
    ++currentGuidline;
    if (size_t(currentGuidline) < GuideLines.size()) {
        typeCurrent();
        return;
    }
    setActive(GuideLineBox, false);
    onStartCustomers.raise();
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    stopAllRoutines();
}

void StartingGuidLineHandler::reflect(engine::Reflect<StartingGuidLineHandler>& r) {
    r.field<&StartingGuidLineHandler::GuideLines>("GuideLines")
        .field<&StartingGuidLineHandler::GuideLineBox>("GuideLineBox")
        .field<&StartingGuidLineHandler::GuideLineText>("GuideLineText")
        .field<&StartingGuidLineHandler::NextBtn>("NextBtn")
        .field<&StartingGuidLineHandler::onStartCustomers>("onStartCustomers")
        .op<&StartingGuidLineHandler::StartGuideLine>("StartGuideLine")
        .op<&StartingGuidLineHandler::NextGuideLine>("NextGuideLine");
}

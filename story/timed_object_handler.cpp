/*
 * Runs a list of timed entries in one routine, begun by start(). The delays add up because each
 * entry is waited for in turn: delay, optional black-out, UI hiding, event. The UI comes back
 * once, after the last entry.
 */
#include "story/timed_object_handler.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "level_play/ui_toggle_handler.h"
#include "story/black_out_fade_in_out.h"

namespace AdsPackage::Utilities {

void ObjectsWithTime::reflect(engine::Reflect<ObjectsWithTime>& r) {
    r.field<&ObjectsWithTime::time>("time")
        .field<&ObjectsWithTime::isToShowBlackOut>("isToShowBlackOut")
        .field<&ObjectsWithTime::actionEvent>("actionEvent");
}

void TimedObjectHandler::start() {
    startRoutine(runEntries());
}

engine::Routine TimedObjectHandler::runEntries() {
    // The loop keeps its place in the vector across the waits, so objectsWithTime must not grow or
    // shrink while the routine runs.
    for (const ObjectsWithTime& entry : objectsWithTime) {
        co_await engine::wait::seconds(entry.time);
        if (entry.isToShowBlackOut) {
            if (BlackOutFadeInOut::Instance)
                BlackOutFadeInOut::Instance->fadeIn();
            else
                engine::log::warning("STORY", "'{}' asks for a black-out, but the scene has none",
                                     object().path());
            // Waited even when the scene has no black-out, so the timing stays the same. With
            // times 2 and 3 and a black-out on the first, the events fall at about 4 s and 7 s.
            co_await engine::wait::seconds(kBlackOutSeconds);
        }
        // Again for every entry: an entry's event may have brought the UI back.
        if (isToDisableUI && UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
        entry.actionEvent.raise();
    }
    if (isToDisableUI && UIToggleHandler::Instance) UIToggleHandler::Instance->enableUI();
}

void TimedObjectHandler::reflect(engine::Reflect<TimedObjectHandler>& r) {
    r.field<&TimedObjectHandler::isToDisableUI>("isToDisableUI")
        .field<&TimedObjectHandler::objectsWithTime>("objectsWithTime");
}

}  // namespace AdsPackage::Utilities

/*
 * Leads the player along a row of checkpoints, the children of this object, with one active at a
 * time in child order. start gathers them and shows the current one; each CheckpointCovered call
 * then hides it and shows the next, or raises the completion event after the last. Both rewrite
 * the count text from currentCheckPoint and allCovered.
 */
#include "story/check_point_collector_manager.h"

#include <string>

#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "game_common/scene_objects.h"

namespace AdsPackage::Utilities {

void CheckPointCollectorManager::start() {
    checkpoints.clear();
    for (engine::Object* child : object().children())
        checkpoints.emplace_back(child);
    // All are switched off first, so just the current one shows whatever state the scene left them
    // in.
    setActive(checkpoints, false);
    if (checkpoints.empty())
        engine::log::error("STORY", "the checkpoint row '{}' has no checkpoints", object().path());
    else
        setActive(checkpoints[size_t(currentCheckPoint)], true);
    engine::Object* counter = engine::findWithTag(checkPointCountTextTag);
    checkPointCountText = counter ? counter->getComponent<engine::Text>() : nullptr;
    if (!checkPointCountText)
        engine::log::error("STORY", "the checkpoint row '{}' finds no text tagged '{}'",
                           object().path(), checkPointCountTextTag);
    writeCount();
}

void CheckPointCollectorManager::CheckpointCovered() {
    if (allCovered || checkpoints.empty()) {
        engine::log::warning("STORY", "the checkpoint row '{}' has no checkpoint left to cover",
                             object().path());
        return;
    }
    setActive(checkpoints[size_t(currentCheckPoint)], false);
    if (size_t(currentCheckPoint) + 1 < checkpoints.size()) {
        ++currentCheckPoint;
        setActive(checkpoints[size_t(currentCheckPoint)], true);
    } else {
        // Set before the event is raised, so a handler that calls CheckpointCovered again meets
        // the guard above and the event is not raised twice.
        allCovered = true;
        lastCheckPointCompletionEvent.raise();
    }
    writeCount();
}

// Covered so far, of all: once the last is covered the count is full ("3 / 3").
void CheckPointCollectorManager::writeCount() {
    // The index stops at the last checkpoint: with three it ends at 2, so the flag is needed to
    // reach 3.
    const size_t covered = allCovered ? checkpoints.size() : size_t(currentCheckPoint);
    setText(checkPointCountText,
            std::to_string(covered) + " / " + std::to_string(checkpoints.size()));
}

void CheckPointCollectorManager::reflect(engine::Reflect<CheckPointCollectorManager>& r) {
    r.field<&CheckPointCollectorManager::checkPointCountTextTag>("checkPointCountTextTag")
        .field<&CheckPointCollectorManager::lastCheckPointCompletionEvent>(
            "lastCheckPointCompletionEvent")
        .op<&CheckPointCollectorManager::CheckpointCovered>("CheckpointCovered");
}

}  // namespace AdsPackage::Utilities

#include "characters/footsteps_manager.h"

#include "engine_interface/log.h"

// Each enable starts the highlight over at the first footprint of each group.
void FootstepsManager::onEnable() {
    if (!collected) {
        collected = true;
        collect(object());
    }
    if (numberOfStepsInAChunk < 1) {
        engine::log::error("FOOTSTEPS", "'{}': {} footprints a group cannot step; the trail stays",
                           object().path(), numberOfStepsInAChunk);
        return;
    }
    startRoutine(changeMaterialColor());
}

// The shown footprints in hierarchy order. While this object is being shown, its children
// do not count as shown yet: their own flags say whether they will be.
void FootstepsManager::collect(const engine::Object& from) {
    if (auto* picture = from.getComponent<engine::MeshRenderer>()) footSteps.emplace_back(picture);
    for (const engine::Object* child : from.children())
        if (child->activeSelf()) collect(*child);
}

void FootstepsManager::onDisable() {
    stopAllRoutines();
}

void FootstepsManager::paint(size_t footprint, bool highlighted) {
    if (auto* picture = footSteps[footprint].get())
        picture->material.color = highlighted ? selectionColor : defaultColor;
}

engine::Routine FootstepsManager::changeMaterialColor() {
    currentStepIndex = 0;
    const size_t chunk = size_t(numberOfStepsInAChunk);
    const size_t groups = footSteps.size() / chunk;
    while (true) {
        for (size_t g = 0; g < groups; ++g)
            for (size_t j = 0; j < chunk; ++j)
                paint(g * chunk + j, int(j) == currentStepIndex);
        // An odd footprint out, whatever the group size, steps with the first of each group.
        if (footSteps.size() % 2 == 1) paint(footSteps.size() - 1, currentStepIndex == 0);
        if (++currentStepIndex == numberOfStepsInAChunk) currentStepIndex = 0;
        co_await engine::wait::seconds(changeMaterialColorTime);
    }
}

void FootstepsManager::reflect(engine::Reflect<FootstepsManager>& r) {
    r.field<&FootstepsManager::selectionColor>("selectionColor")
        .field<&FootstepsManager::defaultColor>("defaultColor")
        .field<&FootstepsManager::changeMaterialColorTime>("changeMaterialColorTime")
        .field<&FootstepsManager::numberOfStepsInAChunk>("numberOfStepsInAChunk");
}

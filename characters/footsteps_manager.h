#pragma once
// On the parent of a trail of footprint pictures on the floor: the footprints, taken in groups
// (pairs by default), step along. In every group one footprint is highlighted and the others
// show the plain colour, and once a second the highlight passes on to the next of each group.
// It runs while its object is shown.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/render.h"
#include "engine_interface/routine.h"

class FootstepsManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "FootstepsManager";

    engine::Color selectionColor{1, 0, 0, 1};                     ///< The highlighted footprint.
    engine::Color defaultColor{1, 0.92156863f, 0.015686275f, 1};  ///< The others.
    /// The footprints in hierarchy order, the shown ones when the trail is first enabled.
    std::vector<engine::Ref<engine::MeshRenderer>> footSteps;
    float changeMaterialColorTime = 1;  ///< Game seconds between two steps of the highlight.
    int numberOfStepsInAChunk = 2;      ///< Footprints per group.
    int currentStepIndex = 0;           ///< The highlighted place in each group.

    engine::Routine changeMaterialColor();

    void onEnable();
    void onDisable();
    static void reflect(engine::Reflect<FootstepsManager>& r);

private:
    void collect(const engine::Object& from);
    void paint(size_t footprint, bool highlighted);

    bool collected = false;
};

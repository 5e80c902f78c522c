/*
 * Switches scenery objects on and off by their index in one list. Entering and both ways of
 * leaving go through the same range check, and a successful entry records the index that the exit
 * without an argument uses later. Switching the whole list at once needs no index and leaves that
 * record alone.
 */
#include "world_aids/performance_handler.h"

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"

void EnvironmentSectors::reflect(engine::Reflect<EnvironmentSectors>& r) {
    r.field<&EnvironmentSectors::desc>("desc").field<&EnvironmentSectors::sectorObject>(
        "sectorObject");
}

void PerformanceHandler::awake() {
    Instance = this;
}

bool PerformanceHandler::show(int sectorIndex, bool shown) {
    // The sign is tested before the cast, which would turn -1 into a huge number. With three
    // sectors, 0 to 2 pass and 3 is logged.
    if (sectorIndex < 0 || size_t(sectorIndex) >= environmentSectors.size()) {
        engine::log::error("SECTORS", "'{}' has no sector {} ({} sectors)", object().path(),
                           sectorIndex, environmentSectors.size());
        return false;
    }
    setActive(environmentSectors[size_t(sectorIndex)].sectorObject, shown);
    return true;
}

void PerformanceHandler::enteredInSector(int sectorIndex) {
    // A refused index is not recorded, so exitSector() still hides the sector entered before it.
    if (show(sectorIndex, true)) lastEnteredSector = sectorIndex;
}

void PerformanceHandler::exitSector() {
    show(lastEnteredSector, false);
}

void PerformanceHandler::exitSector(int sectorIndex) {
    show(sectorIndex, false);
}

void PerformanceHandler::sectorsSetActive(bool boolean) {
    for (const EnvironmentSectors& sector : environmentSectors)
        setActive(sector.sectorObject, boolean);
}

void PerformanceHandler::reflect(engine::Reflect<PerformanceHandler>& r) {
    using P = PerformanceHandler;
    r.field<&P::environmentSectors>("environmentSectors")
        .field<&P::lastEnteredSector>("lastEnteredSector")
        .op<&P::enteredInSector>("enteredInSector")
        // Without an argument first: a call by name takes the one without.
        .op<static_cast<void (P::*)()>(&P::exitSector)>("exitSector")
        .op<static_cast<void (P::*)(int)>(&P::exitSector)>("exitSector")
        .op<&P::sectorsSetActive>("sectorsSetActive");
}

#pragma once
// Keeps the cost of drawing down: the scenery is divided into sectors, and scene events (the
// player entering and leaving zones) show the sectors the player is in or near and hide the rest.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

/// One sector of the scenery.
struct EnvironmentSectors {
    static constexpr const char* kTypeName = "EnvironmentSectors";
    std::string desc;                          ///< For the authors only.
    engine::Ref<engine::Object> sectorObject;  ///< Shown and hidden as a whole.
    static void reflect(engine::Reflect<EnvironmentSectors>& r);
};

class PerformanceHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "PerformanceHandler";

    std::vector<EnvironmentSectors> environmentSectors;
    int lastEnteredSector = 0;
    static inline engine::Ref<PerformanceHandler> Instance;

    /// Shows it; it is the last entered now. An index that is no sector is logged and changes
    /// nothing.
    void enteredInSector(int sectorIndex);
    void exitSector();  ///< Hides the last entered sector.
    void exitSector(int sectorIndex);
    void sectorsSetActive(bool boolean);  ///< Shows or hides every sector, in order.

    void awake();
    static void reflect(engine::Reflect<PerformanceHandler>& r);

private:
    bool show(int sectorIndex, bool shown);  ///< False (logged) when there is no such sector.
};

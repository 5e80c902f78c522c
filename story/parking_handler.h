#pragma once
// Fills a progress image while an object with the tag stays in this object's trigger volume
// (fillingSpeed each physics step) and raises its event the first time the image is full;
// leaving hides the image, and empties it when asked.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"
#include "story/contact_run.h"

namespace AdsPackage::Utilities {

class ParkingHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ParkingHandler";

    std::string comparingTag;                 ///< The one tag that counts.
    float fillingSpeed = 0.004f;              ///< Fill added per physics step (0..1 in 250 steps).
    engine::Ref<engine::Image> parkingImage;  ///< Needs a picture; made a filled image.
    bool imageBackToStartWhenExit = false;    ///< Leaving empties the image.
    engine::Event ParkingCompleteEvent;       ///< Raised once, when the image is first full.

    void start();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerStay(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    static void reflect(engine::Reflect<ParkingHandler>& r);

private:
    bool counts(const engine::Collider& other, OncePerStep& once) const;

    bool isTrigger = false;          ///< The first entry has happened.
    bool isFillingComplete = false;  ///< The image has been full once.
    bool ready = false;              ///< The image passed the start's checks.
    OncePerStep enterOnce, stayOnce, exitOnce;
};

}  // namespace AdsPackage::Utilities

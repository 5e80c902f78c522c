/*
 * Fills an image step by step while a tagged collider stays in the trigger volume, and raises an
 * event when it is full. The callbacks do nothing until start() has accepted the image. They share
 * counts(), but each passes its own once-per-step record, so an enter and a stay in the same step
 * do not block each other.
 */
#include "story/parking_handler.h"

#include <algorithm>

#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace AdsPackage::Utilities {

void ParkingHandler::start() {
    engine::Image* image = parkingImage.get();
    if (!image) {
        engine::log::write(engine::log::Level::Error, "No Image passed in parking handler");
        return;
    }
    if (!image->sprite) {
        engine::log::write(engine::log::Level::Error, "Image Missing in parking image");
        return;
    }
    image->type = engine::ImageType::Filled;
    image->fillAmount = 0;
    ready = true;
}

// A collider with the tag, the first of its physics step: several at once fill once.
bool ParkingHandler::counts(const engine::Collider& other, OncePerStep& once) const {
    // once.first() has to come last because it uses up the step: asked earlier, a collider with
    // another tag would shut out a matching one in the same step.
    return ready && parkingImage && other.object().compareTag(comparingTag) && once.first();
}

void ParkingHandler::onTriggerEnter(engine::Collider& other) {
    if (isFillingComplete || !counts(other, enterOnce)) return;
    // Only the first entry empties the image; a later one goes on from the fill that leaving left
    // behind.
    if (!isTrigger) {
        isTrigger = true;
        parkingImage->fillAmount = 0;
    }
    engine::log::write(engine::log::Level::Info, "trigger enter" + other.object().name());
    parkingImage->object().setActive(true);
}

void ParkingHandler::onTriggerStay(engine::Collider& other) {
    if (isFillingComplete || !counts(other, stayOnce)) return;
    engine::Image& image = *parkingImage;
    // With a speed of 0.3 the fill goes 0.3, 0.6, 0.9 and then 1, not 1.2, so the fourth step
    // completes it.
    image.fillAmount = std::min(1.0f, image.fillAmount + fillingSpeed);
    if (image.fillAmount >= 1) {
        // Set before the event is raised, and never cleared, so later steps cannot complete the
        // image again.
        isFillingComplete = true;
        image.object().setActive(false);
        ParkingCompleteEvent.raise();
    }
}

void ParkingHandler::onTriggerExit(engine::Collider& other) {
    // Completion is not tested here, so leaving can still empty an image that has been full.
    if (!counts(other, exitOnce)) return;
    parkingImage->object().setActive(false);
    if (imageBackToStartWhenExit) parkingImage->fillAmount = 0;
}

void ParkingHandler::reflect(engine::Reflect<ParkingHandler>& r) {
    r.field<&ParkingHandler::comparingTag>("comparingTag")
        .field<&ParkingHandler::fillingSpeed>("fillingSpeed")
        .field<&ParkingHandler::parkingImage>("parkingImage")
        .field<&ParkingHandler::imageBackToStartWhenExit>("imageBackToStartWhenExit")
        .field<&ParkingHandler::ParkingCompleteEvent>("ParkingCompleteEvent");
}

}  // namespace AdsPackage::Utilities

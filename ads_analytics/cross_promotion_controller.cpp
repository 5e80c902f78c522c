/*
 * Binds the marked panel parts to this controller and rotates the promoted apps through them. The
 * first showing comes from awake when icons are already there, or from the data handler once its
 * fetch ends; from then on ShowCrossPromtion and NextIcon keep scheduling each other. The picture
 * and unit lists run in parallel, so currentIndex selects both the icon shown and the link a tap
 * opens. The buttons act by stopping or replacing the pending step held in routine.
 */
#include "ads_analytics/cross_promotion_controller.h"

#include <vector>

#include "ads_analytics/promotion_definers.h"
#include "engine_interface/object.h"
#include "engine_interface/platform.h"
#include "engine_interface/scenes.h"
#include "game_common/button_feedback.h"

namespace {

// The data handler adds an empty 0 x 0 texture for an icon it could not fetch, which keeps
// pictures and units at matching indexes. Such entries must be skipped, not removed.
bool isPlaceholder(const std::shared_ptr<engine::Texture>& picture) {
    return !picture || picture->width() == 0;
}

}  // namespace

// [SECTION] waking

void CrossPromotionController::awake() {
    if (!Instance) Instance = this;
    // Comes before the isPromotionExist test so that a scene without cross-promotion still gets
    // its panel hidden.
    setPromotionObjects();
    if (!isPromotionExist) return;
    // A handler left by an earlier scene is reused along with its icons; a new one is kept across
    // loads so that later scenes need not fetch again.
    if (!CrossPromotionDataHandler::Instance) {
        engine::Object& holder = engine::createObject("CrossPromotionData");
        holder.addComponent<CrossPromotionDataHandler>();  // wakes at once and starts the fetch
        engine::keepAcrossLoads(holder);
    }
    CrossPromotionDataHandler* data = CrossPromotionDataHandler::Instance.get();
    // With no icon fetched yet, nothing is shown here; the data handler makes the same two calls
    // when its fetch ends.
    if (data && data->downloadCount > 0 && isToShowPromotion) {
        data->SetData();
        ShowCrossPromtion();
    }
}

void CrossPromotionController::setPromotionObjects() {
    std::vector<PromotionDefiners*> parts;  // taken whole before any part is changed
    engine::findObjectsOfType(parts);
    engine::Ref<CrossPromotionController> self(this);
    for (PromotionDefiners* part : parts) {
        engine::Object& o = part->object();
        switch (part->promotion_Object) {
            case Promotion_Object::Parent:
                ParentObject = o.ref();
                // The panel stays hidden until ShowCrossPromtion has a picture to put in it.
                o.setActive(false);
                break;
            case Promotion_Object::GameIcon:
                GameIcon = engine::Ref<engine::Image>(o.getComponent<engine::Image>());
                break;
            case Promotion_Object::CrossBtn:
                // This button is remembered because each showing switches it on again; the click
                // button below only needs its listener.
                if (auto* button = o.getComponent<engine::Button>()) {
                    CrossButton = engine::Ref<engine::Button>(button);
                    button->onClick.addListener([self] {
                        if (self) self->HideCrossPromotion();
                    });
                }
                break;
            case Promotion_Object::ClickBtn:
                if (auto* button = o.getComponent<engine::Button>())
                    button->onClick.addListener([self] {
                        if (self) self->ClickIcon();
                    });
                break;
        }
    }
}

// [SECTION] the rotation

void CrossPromotionController::ShowCrossPromtion() {
    CrossPromotionDataHandler* data = CrossPromotionDataHandler::Instance.get();
    // Returning here also ends the rotation, since the next step is scheduled only at the bottom
    // of this method.
    if (!data || data->downloadCount == 0 || isClosed) return;
    if (!haveUpdatedData) data->SetData();
    if (!sprites || sprites->empty()) return;

    // Past the last picture the search goes on with the first; one real icon at least is there.
    const int count = int(sprites->size());
    // NextIcon counts through the units, which can outnumber the pictures while icons are still
    // arriving, so an index past the last picture starts over at 0.
    if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
    // Moves on to the next real icon, wrapping at the end: with three pictures and a placeholder
    // at index 2, the search goes to 0. Stopping after count tries keeps it from looping forever.
    for (int tries = 0; tries < count && isPlaceholder((*sprites)[size_t(currentIndex)]); ++tries)
        currentIndex = (currentIndex + 1) % count;

    if (GameIcon) GameIcon->sprite = {(*sprites)[size_t(currentIndex)], ""};
    if (ParentObject) ParentObject->setActive(true);
    if (CrossButton) CrossButton->object().setActive(true);

    float wait = interval;
    // The very first showing schedules its next step without a wait; later ones wait for interval,
    // 5 seconds by default.
    if (!isStarted) {
        isStarted = true;
        wait = 0;
    }
    routine = startRoutine(NextIcon(wait));
}

engine::Routine CrossPromotionController::NextIcon(float wait) {
    co_await engine::wait::seconds(wait);
    const int last = crossPromoUnits ? int(crossPromoUnits->size()) - 1 : 0;
    // Wraps after the last unit: with three units the index runs 0, 1, 2, 0. An empty list makes
    // last -1, which also gives 0.
    currentIndex = currentIndex >= last ? 0 : currentIndex + 1;
    ShowCrossPromtion();
}

// [SECTION] the buttons

void CrossPromotionController::HideCrossPromotion() {
    postEvent(GameEvent::Cross_Promotion_AD_Crossed);
    if (ParentObject) ParentObject->setActive(false);
    // The pending step has to be stopped first, or it would bring the panel back within interval.
    // The replacement waits afterCloseInterval and then advances, so closing app 1 of three brings
    // up the entry after it 30 seconds later.
    stopRoutine(routine);
    routine = startRoutine(NextIcon(afterCloseInterval));
}

void CrossPromotionController::ClickIcon() {
    postEvent(GameEvent::Cross_Promotion_AD_Clicked);
    // The click is reported before this test, so a tap counts even when there is no unit to open.
    if (!crossPromoUnits || currentIndex < 0 || currentIndex >= int(crossPromoUnits->size()))
        return;
    // The opener takes only market://, https:// and http:// links and logs what it drops.
    engine::platform::openUrl((*crossPromoUnits)[size_t(currentIndex)].GameUrl);
}

void CrossPromotionController::closeCrossPromotion() {
    // Stopping the step ends the current rotation, and isClosed then turns away any other call to
    // ShowCrossPromtion, including one from the data handler.
    stopRoutine(routine);
    if (ParentObject) ParentObject->setActive(false);
    isClosed = true;
}

void CrossPromotionController::forceShowPromotion() {
    // Must be cleared first, because ShowCrossPromtion returns at once while it is set. The index
    // is left alone, so the rotation resumes at the app where it stopped.
    isClosed = false;
    ShowCrossPromtion();
}

void CrossPromotionController::reflect(engine::Reflect<CrossPromotionController>& r) {
    r.field<&CrossPromotionController::isPromotionExist>("isPromotionExist")
        .field<&CrossPromotionController::isToShowPromotion>("isToShowPromotion")
        .field<&CrossPromotionController::interval>("interval")
        .field<&CrossPromotionController::afterCloseInterval>("afterCloseInterval")
        .op<&CrossPromotionController::ShowCrossPromtion>("ShowCrossPromtion")
        .op<&CrossPromotionController::HideCrossPromotion>("HideCrossPromotion")
        .op<&CrossPromotionController::ClickIcon>("ClickIcon")
        .op<&CrossPromotionController::closeCrossPromotion>("closeCrossPromotion")
        .op<&CrossPromotionController::forceShowPromotion>("forceShowPromotion")
        .op<&CrossPromotionController::setPromotionObjects>("setPromotionObjects");
}

#include "ads_analytics/cross_promotion_data_handler.h"

#include <string>

#include "ads_analytics/ads_settings.h"
#include "ads_analytics/cross_promotion_controller.h"
#include "engine_interface/json.h"
#include "engine_interface/platform.h"
#include "engine_interface/web.h"

void CrossPromotionDataHandler::awake() {
    if (!Instance) Instance = this;
    getCrossPromotionData(0);
}

void CrossPromotionDataHandler::getCrossPromotionData(float time) {
    if (isInCoroutine) return;
    startRoutine(Init(time));
}

void CrossPromotionDataHandler::SetData() {
    if (downloadCount < 1) return;
    CrossPromotionController* controller = CrossPromotionController::Instance.get();
    if (!controller) return;
    controller->crossPromoUnits = crossPromoUnits;
    controller->sprites = sprites;
    controller->haveUpdatedData = true;
}

// Nothing of this is shown to the player or written to the log: a list that cannot be had
// means no panel, a list that cannot be read ends the fetch for this run.
engine::Routine CrossPromotionDataHandler::Init(float time) {
    isInCoroutine = true;
    co_await engine::wait::realtime(time);
    isInCoroutine = false;

    const std::string url = AdsPackage::AdsSettings::Instance().crossPromotionBaseUrl +
                            engine::platform::applicationId() + ".json";
    engine::web::Response list = co_await engine::web::get(url);
    // No answer, or an error status: try again later. An answer that cannot be taken (over
    // the size cap, or not the list's JSON) ends the fetch for this run.
    if (!list.ok() && (list.status == 0 || list.status >= 400)) {
        getCrossPromotionData(kRetrySeconds);
        co_return;
    }
    CrossPromoData parsed;
    std::string error;
    if (!list.ok() || !engine::json::read(list.text, parsed, error)) co_return;
    data = std::move(parsed);
    crossPromoUnits = std::make_shared<Units>(data.CrossPromoUnits);
    sprites = std::make_shared<Sprites>();

    // One after another, in list order; the lists are this routine's own even if replaced.
    const std::shared_ptr<Units> units = crossPromoUnits;
    const std::shared_ptr<Sprites> pictures = sprites;
    for (size_t i = 0; i < units->size(); ++i) {
        engine::web::Response icon = co_await engine::web::getPicture((*units)[i].IconUrl);
        if (!icon.ok()) {
            pictures->push_back(std::make_shared<engine::Texture>());  // 0 x 0: a placeholder
            continue;
        }
        pictures->push_back(std::move(icon.picture));
        ++downloadCount;
    }

    CrossPromotionController* controller = CrossPromotionController::Instance.get();
    if (downloadCount > 0 && controller && controller->isToShowPromotion &&
        !controller->isStarted) {
        SetData();
        controller->ShowCrossPromtion();
    }
}

void CrossPromotionDataHandler::reflect(engine::Reflect<CrossPromotionDataHandler>& r) {
    r.op<&CrossPromotionDataHandler::getCrossPromotionData>("getCrossPromotionData")
        .op<&CrossPromotionDataHandler::SetData>("SetData");
}

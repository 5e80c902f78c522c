#include "ads_analytics/ads_analytics_types.h"

#include "ads_analytics/ads_settings.h"
#include "ads_analytics/analytics_events_handler.h"

void registerAdsAnalyticsTypes() {
    engine::registerType<AnalyticsEventsHandler>();
    (void)engine::recordOf<AdsPackage::AdsSettings>();
    (void)engine::recordOf<AnalyticsEventsHandler::Parameter>();
    (void)engine::enumOf<GameEvent>();
    (void)engine::enumOf<EventParameter>();
}

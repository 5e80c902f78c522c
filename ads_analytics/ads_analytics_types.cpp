/*
 * Introduces the package's types to the engine in one call. Components go through registerType,
 * while plain records and enums are looked up with recordOf and enumOf and the result is dropped,
 * so those lines count only for their effect.
 */
#include "ads_analytics/ads_analytics_types.h"

#include "ads_analytics/ads_handler.h"
#include "ads_analytics/ads_settings.h"
#include "ads_analytics/analytics_events_handler.h"
#include "ads_analytics/console_log_handler.h"
#include "ads_analytics/cross_promo_data.h"
#include "ads_analytics/cross_promotion_controller.h"
#include "ads_analytics/cross_promotion_data_handler.h"
#include "ads_analytics/display_network_ads.h"
#include "ads_analytics/display_network_interstitial.h"
#include "ads_analytics/fallback_network_ads.h"
#include "ads_analytics/internet_check.h"
#include "ads_analytics/promotion_definers.h"
#include "ads_analytics/video_network_ads.h"

// AdsSettings is filled from a settings asset and CrossPromoData from fetched JSON; neither sits
// on a scene object, which is why both appear below as records and not as components. Parameter is
// nested in its component and still has a line of its own.
void registerAdsAnalyticsTypes() {
    engine::registerType<AnalyticsEventsHandler>();
    engine::registerType<PromotionDefiners>();
    engine::registerType<CrossPromotionDataHandler>();
    engine::registerType<CrossPromotionController>();
    engine::registerType<InternetCheck>();
    engine::registerType<AdsPackage::ConsoleLogHandler>();
    (void)engine::recordOf<CrossPromoData>();
    (void)engine::recordOf<CrossPromoUnit>();
    (void)engine::enumOf<Promotion_Object>();
    (void)engine::recordOf<AdsPackage::AdsSettings>();
    engine::registerType<AdsPackage::AdsHandler>();
    engine::registerType<AdsPackage::DisplayNetworkAds>();
    engine::registerType<AdsPackage::DisplayNetworkInterstitial>();
    engine::registerType<AdsPackage::VideoNetworkAds>();
    engine::registerType<AdsPackage::FallbackNetworkAds>();
    (void)engine::recordOf<AnalyticsEventsHandler::Parameter>();
    (void)engine::enumOf<GameEvent>();
    (void)engine::enumOf<EventParameter>();
}

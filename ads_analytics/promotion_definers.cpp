/*
 * Registers the marker's role so that scene data can set it.
 */
#include "ads_analytics/promotion_definers.h"

void PromotionDefiners::reflect(engine::Reflect<PromotionDefiners>& r) {
    r.field<&PromotionDefiners::promotion_Object>("promotion_Object");
}

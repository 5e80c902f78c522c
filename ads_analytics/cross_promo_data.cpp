/*
 * Ties the record fields to their JSON keys, so reading a CrossPromoData also fills its nested
 * units.
 */
#include "ads_analytics/cross_promo_data.h"

void CrossPromoUnit::reflect(engine::Reflect<CrossPromoUnit>& r) {
    r.field<&CrossPromoUnit::GameUrl>("GameUrl").field<&CrossPromoUnit::IconUrl>("IconUrl");
}

void CrossPromoData::reflect(engine::Reflect<CrossPromoData>& r) {
    r.field<&CrossPromoData::CrossPromoUnits>("CrossPromoUnits");
}

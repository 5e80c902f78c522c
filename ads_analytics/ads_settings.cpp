/*
 * Offers the settings in two ways: Load gives the caller an object of its own, while Instance
 * returns the shared record that the static getters and the setters work on. A change made to a
 * loaded object therefore does not reach those getters.
 */
#include "ads_analytics/ads_settings.h"

#include "engine_interface/settings.h"

namespace AdsPackage {

std::unique_ptr<AdsSettings> AdsSettings::Load() {
    auto loaded = engine::settings::load<AdsSettings>(adsSettingsAssetName);
    // A failed load becomes a default-built object, so callers get a usable pointer and need no
    // null test.
    return loaded ? std::move(loaded) : std::make_unique<AdsSettings>();
}

AdsSettings& AdsSettings::Instance() {
    // One record for the whole run, which live reload keeps up to date with its file.
    static AdsSettings& instance = engine::settings::shared<AdsSettings>(adsSettingsAssetName);
    return instance;
}

void AdsSettings::reflect(engine::Reflect<AdsSettings>& r) {
    r.field<&AdsSettings::adsPackageVersionName>("adsPackageVersionName")
        .field<&AdsSettings::videoNetworkAppId>("videoNetworkAppId")
        .field<&AdsSettings::DisplayNetworkBannerId>("DisplayNetworkBannerId")
        .field<&AdsSettings::DisplayNetworkInsterstitialId>("DisplayNetworkInsterstitialId")
        .field<&AdsSettings::reserveNetworkAppId>("reserveNetworkAppId")
        .field<&AdsSettings::reserveNetworkZoneId>("reserveNetworkZoneId")
        .field<&AdsSettings::crossPromotionBaseUrl>("crossPromotionBaseUrl");
}

}  // namespace AdsPackage

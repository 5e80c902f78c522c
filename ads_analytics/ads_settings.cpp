#include "ads_analytics/ads_settings.h"

#include "engine_interface/settings.h"

namespace AdsPackage {

std::unique_ptr<AdsSettings> AdsSettings::Load() {
    auto loaded = engine::settings::load<AdsSettings>(adsSettingsAssetName);
    return loaded ? std::move(loaded) : std::make_unique<AdsSettings>();
}

AdsSettings& AdsSettings::Instance() {
    static AdsSettings* instance = Load().release();  // lives until the app ends
    return *instance;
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

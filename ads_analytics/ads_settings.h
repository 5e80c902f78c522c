#pragma once
// The ad framework's settings asset "Ads Settings": the ids under which the app is known to its
// ad networks, and the framework's version text. Loaded once by resource name; built from the
// placeholder ids when missing, and those are handed to the networks like real ones.
#include <memory>
#include <string>

#include "engine_interface/reflect.h"

namespace AdsPackage {

class AdsSettings {
public:
    static constexpr const char* kTypeName = "AdsSettings";

    static constexpr const char* adsSettingsAssetName = "Ads Settings";
    static constexpr const char* adsSettingsPath = "Ads Package/Resources";
    static constexpr const char* adsSettingsAssetExtension = ".asset";
    static constexpr const char* videoNetworkExampleAppIDLabel = "VIDEO_NETWORK_APP_ID";
    static constexpr const char* displayNetworkExampleBannerLabel = "DISPLAY_NETWORK_BANNER_ID";
    static constexpr const char* displayNetworkExampleInsterstitialLabel =
        "DISPLAY_NETWORK_INSTERSTITIAL_ID";
    static constexpr const char* reserveNetworkExampleZoneLabel = "RESERVE_NETWORK_ZONE_ID";
    static constexpr const char* reserveNetworkExampleAppIdLabel = "RESERVE_NETWORK_APP_ID";

    std::string adsPackageVersionName = "Version 1.09 beta 1";
    std::string videoNetworkAppId = videoNetworkExampleAppIDLabel;
    std::string DisplayNetworkBannerId = displayNetworkExampleBannerLabel;
    std::string DisplayNetworkInsterstitialId = displayNetworkExampleInsterstitialLabel;
    std::string reserveNetworkAppId = reserveNetworkExampleAppIdLabel;
    std::string reserveNetworkZoneId = reserveNetworkExampleZoneLabel;
    /// Where the cross-promotion list is fetched: this, the application id and ".json".
    std::string crossPromotionBaseUrl =
        "https://raw.githubusercontent.com/quorvane/Quorvane-Works/main/CrossPromotion/"
        "AndroidLinks/";

    /// Belongs to the editing tools; the running game never reads it.
    static inline bool credentialsWarning = false;

    /// The single instance, loaded on first use and kept until the app ends.
    static AdsSettings& Instance();
    /// The "Ads Settings" resource, or a settings object with the placeholders when it is
    /// missing or of another type.
    static std::unique_ptr<AdsSettings> Load();

    static const std::string& getVideoNetworkAppId() { return Instance().videoNetworkAppId; }
    static const std::string& getDisplayNetworkBannerId() {
        return Instance().DisplayNetworkBannerId;
    }
    static const std::string& getDisplayNetworkInsterstitialId() {
        return Instance().DisplayNetworkInsterstitialId;
    }
    static const std::string& getReserveNetworkAppId() { return Instance().reserveNetworkAppId; }
    static const std::string& getReserveNetworkZoneId() { return Instance().reserveNetworkZoneId; }
    const std::string& getAdPackageVersion() const { return Instance().adsPackageVersionName; }

    // For the editing tools only: each writes the single instance, whatever object it is
    // called on, and only when the id differs.
    void SetVideoNetworkAppId(const std::string& id) {
        assign(&AdsSettings::videoNetworkAppId, id);
    }
    void SetDisplayNetworkBannerId(const std::string& id) {
        assign(&AdsSettings::DisplayNetworkBannerId, id);
    }
    void SetDisplayNetworkInsterstitialId(const std::string& id) {
        assign(&AdsSettings::DisplayNetworkInsterstitialId, id);
    }
    void SetReserveNetworkAppId(const std::string& id) {
        assign(&AdsSettings::reserveNetworkAppId, id);
    }
    void SetReserveNetworkZoneId(const std::string& id) {
        assign(&AdsSettings::reserveNetworkZoneId, id);
    }

    /// Marks the asset as changed for the editor; the running game has no editor.
    void DirtyEditor() {}
    /// Number of writes the setters made; lets the editing tools tell a no-op from a change.
    int changeCount() const { return Instance().changes_; }

    static void reflect(engine::Reflect<AdsSettings>& r);

private:
    static void assign(std::string AdsSettings::*field, const std::string& id) {
        AdsSettings& s = Instance();
        if (s.*field == id) return;
        s.*field = id;
        ++s.changes_;
        s.DirtyEditor();
    }
    int changes_ = 0;
};

}  // namespace AdsPackage

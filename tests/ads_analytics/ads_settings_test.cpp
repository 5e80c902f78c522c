/*
 * Checks how the ad settings are read from an assets folder and how the one shared settings object
 * is changed. The loading tests run a short-lived world on a chosen folder and compare the loaded
 * fields with the placeholders. The last test works on the shared instance, which outlives it, and
 * so puts the banner id back at the end.
 */
#include <gtest/gtest.h>

#include "ads_analytics/ads_settings.h"
#include "engine/core/world.h"

using AdsPackage::AdsSettings;

namespace {

// Stands for a resource of a known type that is not AdsSettings, so that loading meets a valid
// asset of the wrong kind.
struct OtherSettings {
    static constexpr const char* kTypeName = "SomethingElse";
    int x = 0;
    static void reflect(engine::Reflect<OtherSettings>& r) { r.field<&OtherSettings::x>("x"); }
};

// The world exists only during the load and is gone when the caller gets the settings, so the
// returned object must not depend on it.
std::unique_ptr<AdsSettings> loadFrom(const std::string& folder) {
    engine::World world(engine::WorldOptions{.assetsFolder = folder});
    return AdsSettings::Load();
}

}  // namespace

TEST(AdsSettingsAsset, MissingOrOtherTypedResourceGivesThePlaceholders) {
    (void)engine::recordOf<OtherSettings>();
    for (const char* folder : {SHOPKEEP_TEST_DATA "/none", SHOPKEEP_TEST_DATA "/settings_other"}) {
        auto s = loadFrom(folder);
        ASSERT_TRUE(s) << folder;
        EXPECT_EQ(s->videoNetworkAppId, "VIDEO_NETWORK_APP_ID") << folder;
        EXPECT_EQ(s->DisplayNetworkBannerId, "DISPLAY_NETWORK_BANNER_ID") << folder;
        EXPECT_EQ(s->DisplayNetworkInsterstitialId, "DISPLAY_NETWORK_INSTERSTITIAL_ID") << folder;
        EXPECT_EQ(s->reserveNetworkAppId, "RESERVE_NETWORK_APP_ID") << folder;
        EXPECT_EQ(s->reserveNetworkZoneId, "RESERVE_NETWORK_ZONE_ID") << folder;
        EXPECT_EQ(s->adsPackageVersionName, "Version 1.09 beta 1") << folder;
    }
}

// The asset names the video id but not the banner id, which therefore keeps its placeholder.
TEST(AdsSettingsAsset, ShippedResourceOverridesOnlyWhatItNames) {
    auto s = loadFrom(SHOPKEEP_TEST_DATA "/settings_shipped");
    EXPECT_EQ(s->videoNetworkAppId, "1234567");
    EXPECT_EQ(s->DisplayNetworkBannerId, "DISPLAY_NETWORK_BANNER_ID");
}

TEST(AdsSettingsAsset, InstanceIsOneObjectAndSettersWriteTheInstanceOnlyOnChange) {
    AdsSettings& a = AdsSettings::Instance();
    EXPECT_EQ(&a, &AdsSettings::Instance());
    EXPECT_EQ(a.getAdPackageVersion(), "Version 1.09 beta 1");

    const std::string banner = AdsSettings::getDisplayNetworkBannerId();
    const int changes = a.changeCount();
    // Writing the value already held must not count as a change.
    a.SetDisplayNetworkBannerId(banner);
    EXPECT_EQ(a.changeCount(), changes);

    // A setter called on another object still writes the single instance.
    AdsSettings other;
    other.SetDisplayNetworkBannerId("ca-app-pub-1/2");
    EXPECT_EQ(a.changeCount(), changes + 1);
    EXPECT_EQ(AdsSettings::getDisplayNetworkBannerId(), "ca-app-pub-1/2");
    EXPECT_EQ(other.DisplayNetworkBannerId, banner);
    a.SetDisplayNetworkBannerId(banner);
}

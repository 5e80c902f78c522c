#pragma once
// How our ad networks behave: the settings asset "Ad Networks" (assets/settings/), with
// defaults that fill every request after a second of real time. Tests and playtest scripts
// change them at run time (ad_networks.h).
#include <string>

#include "engine_interface/reflect.h"

namespace engine::ads {

/// How one network answers a load request.
struct LoadSettings {
    static constexpr const char* kTypeName = "AdNetworkLoad";
    float loadDelay = 1;  ///< Seconds of real time from a request to its answer; 0 or more.
    float fillRate = 1;   ///< The chance that a load succeeds, 0..1 (1: every one, 0: none).
    bool operator==(const LoadSettings&) const = default;
    static void reflect(Reflect<LoadSettings>& r);
};

struct NetworkSettings {
    static constexpr const char* kTypeName = "AdNetworkSettings";
    static constexpr const char* kAssetName = "Ad Networks";
    LoadSettings display, video, fallback;
    float videoSeconds = 15;     ///< A video's length in real time; above 0.
    float skipAfterSeconds = 5;  ///< When the skip button of a skippable video appears.
    bool operator==(const NetworkSettings&) const = default;
    static void reflect(Reflect<NetworkSettings>& r);

    /// The asset, or the defaults when it is missing; an asset with values out of range is
    /// logged and the defaults are used.
    static NetworkSettings load();
    /// Empty when every value is in range, else what is wrong, naming the field.
    std::string problem() const;
};

}  // namespace engine::ads

/*
 * Registers the ad networks' settings for reflection, checks their ranges and loads them.
 * NetworkSettings::load reads the asset and passes it through problem(); one bad value discards
 * the whole set in favour of the defaults, not just that field.
 */
#include "engine/sdk/ad_network_settings.h"

#include <fmt/format.h>
#include <cmath>

#include "engine_interface/log.h"
#include "engine_interface/settings.h"

namespace engine::ads {

namespace {

std::string loadProblem(const LoadSettings& s, const char* network) {
    // The comparison is negated so that NaN, which fails every comparison, is caught; infinity
    // passes it and needs isfinite.
    if (!(s.loadDelay >= 0) || !std::isfinite(s.loadDelay))
        return fmt::format("{}.loadDelay {} is no number of seconds (0 or more)", network,
                           s.loadDelay);
    // Bounded on both sides, so infinity and NaN are refused without a further test.
    if (!(s.fillRate >= 0 && s.fillRate <= 1))
        return fmt::format("{}.fillRate {} is not within 0..1", network, s.fillRate);
    return {};
}

}  // namespace

void LoadSettings::reflect(Reflect<LoadSettings>& r) {
    r.field<&LoadSettings::loadDelay>("loadDelay").field<&LoadSettings::fillRate>("fillRate");
}

void NetworkSettings::reflect(Reflect<NetworkSettings>& r) {
    r.field<&NetworkSettings::display>("display")
        .field<&NetworkSettings::video>("video")
        .field<&NetworkSettings::fallback>("fallback")
        .field<&NetworkSettings::videoSeconds>("videoSeconds")
        .field<&NetworkSettings::skipAfterSeconds>("skipAfterSeconds");
}

std::string NetworkSettings::problem() const {
    // Reports only the first fault, prefixed with the network's key, as in "video.fillRate 1.5 is
    // not within 0..1".
    for (auto [load, name] : {std::pair{&display, "display"}, std::pair{&video, "video"},
                              std::pair{&fallback, "fallback"}})
        if (auto p = loadProblem(*load, name); !p.empty()) return p;
    if (!(videoSeconds > 0) || !std::isfinite(videoSeconds))
        return fmt::format("videoSeconds {} is no length of a video (above 0)", videoSeconds);
    // Zero is allowed here, unlike for the video's length. The two times are not compared with
    // each other.
    if (!(skipAfterSeconds >= 0) || !std::isfinite(skipAfterSeconds))
        return fmt::format("skipAfterSeconds {} is no number of seconds (0 or more)",
                           skipAfterSeconds);
    return {};
}

NetworkSettings NetworkSettings::load() {
    auto loaded = settings::load<NetworkSettings>(kAssetName);
    // Defaults are returned without a message from here when nothing could be loaded; only a value
    // out of range is logged below.
    if (!loaded) return {};
    if (auto p = loaded->problem(); !p.empty()) {
        log::error("ADS", "settings/{}.json: {}; the networks use their defaults", kAssetName, p);
        return {};
    }
    return *loaded;
}

}  // namespace engine::ads

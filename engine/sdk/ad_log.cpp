/*
 * Appends ad events to a log of JSON lines and reads them back as LoggedAd values. Both directions
 * use the same file and depend on the same key names, so a key renamed in appendToAdLog must be
 * renamed in recordedAds too. Format, reason and the test mark are written but not read back.
 */
#include "engine/sdk/ad_log.h"

#include <nlohmann/json.hpp>

#include "engine/sdk/json_lines.h"
#include "engine_interface/log.h"

namespace engine::ads {

namespace {

std::string logPath() {
    return sdk::dataFile("ads.jsonl");
}

// A missing key and a value that is no string both give an empty text, matching the writer, which
// leaves empty texts out.
std::string textOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* networkName(Network network) {
    switch (network) {
        case Network::Display:
            return "display";
        case Network::Video:
            return "video";
        case Network::Fallback:
            return "fallback";
    }
    return "?";
}

void appendToAdLog(const AdLogLine& line) {
    // The ordered type keeps insertion order, so each line begins with network and kind.
    nlohmann::ordered_json record;
    record["network"] = networkName(line.network);
    record["kind"] = line.kind;
    auto put = [&](const char* key, std::string_view value) {
        if (!value.empty()) record[key] = std::string(value);
    };
    put("format", line.format);
    // The key's name varies with the caller, and recordedAds finds the unit only under the names
    // it tries.
    if (!line.unitKey.empty()) record[std::string(line.unitKey)] = std::string(line.unit);
    put("outcome", line.outcome);
    put("reason", line.reason);
    if (line.testMode) record["test"] = true;
    sdk::appendJsonLine(logPath(), record, "ADS");
}

std::string LoggedAd::label() const {
    return network + ":" + kind + (outcome.empty() ? "" : "=" + outcome);
}

std::vector<LoggedAd> recordedAds() {
    std::vector<LoggedAd> ads;
    const std::string path = logPath();
    sdk::readJsonLines(path, "ADS", [&](const nlohmann::json& record, int line) {
        LoggedAd ad{textOf(record, "network"), textOf(record, "kind"), textOf(record, "outcome")};
        // The first key with a non-empty text wins; later ones are then ignored.
        for (const char* key : {"unit", "placement", "location", "app"})
            if (ad.unit.empty()) ad.unit = textOf(record, key);
        if (ad.network.empty() || ad.kind.empty())
            engine::log::warning("ADS", "line {} of '{}' is no ad event", line, path);
        else
            ads.push_back(std::move(ad));
    });
    return ads;
}

}  // namespace engine::ads

#pragma once
// The networks' event log, as an SDK's debug log would keep it: one JSON line per request,
// load, show, close, skip and result, appended to ads.jsonl in the data folder. Each line names
// the network, the kind, the format or placement, and the unit id, placement or location.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class Network { Display, Video, Fallback };
const char* networkName(Network network);  ///< "display", "video", "fallback"

/// One line to append. Empty texts are left out of the record.
struct AdLogLine {
    Network network;
    const char* kind;          ///< "request", "load", "show", "close", "skip", "result", ...
    std::string_view format;   ///< "banner", "interstitial" (display), "video"
    std::string_view unitKey;  ///< "unit", "placement", "location" or "app"
    std::string_view unit;     ///< Its value.
    std::string_view outcome;  ///< Loads: "ok"/"failed"; results: "finished", ...
    std::string_view reason;   ///< Why a show failed.
    bool testMode = false;     ///< A video network started in test mode.
};
void appendToAdLog(const AdLogLine& line);

/// A line as read back.
struct LoggedAd {
    std::string network, kind, outcome;
    std::string unit;  ///< The unit id, placement, location or app id.
    /// "network:kind", with "=outcome" when the line has one.
    std::string label() const;
};

/// The lines recorded in the data folder, oldest first; a line that is no ad record is
/// logged and left out.
std::vector<LoggedAd> recordedAds();

}  // namespace engine::ads

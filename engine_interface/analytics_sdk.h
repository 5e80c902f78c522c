#pragma once
// The analytics service as the game sees it: a user id, a start with its options and the
// account's key, and events by name with optional text parameters. Our stand-in appends each
// event as one JSON line to analytics.jsonl in the data folder; the key is never written out.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::analytics {

enum class LogLevel { Verbose, Debug, Info, Warning, Error };

/// How the service runs once started.
struct StartOptions {
    bool crashReporting = false;            ///< Reports crashes of the app.
    bool logging = false;                   ///< The service writes its own lines to the engine log.
    LogLevel logLevel = LogLevel::Warning;  ///< Lowest level of those lines.
    bool inAppMessaging = false;            ///< Lets the service show its own messages.
};

/// Event parameters in the order they were given; keys must be distinct.
using Parameters = std::vector<std::pair<std::string, std::string>>;

void setUserId(std::string_view userId);  ///< Attached to every later event.
void start(const StartOptions& options, std::string_view apiKey);  ///< Once per run.
bool started();
void logEvent(std::string_view name);
/// false (logged) when a key repeats: nothing is recorded.
bool logEvent(std::string_view name, const Parameters& parameters);

}  // namespace engine::analytics

// Our stand-in for the analytics service: events are appended as JSON lines to
// DATA/analytics.jsonl, where tests and developers can read what the game reported.
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>

#include "engine/core/world.h"
#include "engine/sdk/analytics_service.h"
#include "engine/sdk/json_lines.h"
#include "engine_interface/analytics_sdk.h"
#include "engine_interface/log.h"

namespace engine::analytics {

namespace {

// The current world's run.
Service& service() {
    // The module is added on first use, so callers need no setup and a new world begins with an
    // empty user id and not started.
    return World::current().moduleOrAdd<Service>();
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "verbose";
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // For a value outside the enumerators.
    return "?";
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

// The service's own lines, when the game asked for them at this level or a lower one.
void serviceLog(LogLevel level, const std::string& message) {
    const Service& s = service();
    // With logLevel at Warning, an Info line is dropped and an Error line passes. Lines that pass
    // all go out through log::debug, whatever their own level.
    if (!s.options.logging || level < s.options.logLevel) return;
    engine::log::debug("ANALYTICS", "{}", message);
}

std::string logPath() {
    return sdk::dataFile("analytics.jsonl");
}

void append(const nlohmann::ordered_json& record) {
    sdk::appendJsonLine(logPath(), record, "ANALYTICS");
}

nlohmann::ordered_json eventRecord(std::string_view name) {
    // The ordered type keeps keys as inserted, so a line reads event, then user, then params.
    // Without a user id the user key is left out instead of written empty.
    nlohmann::ordered_json record;
    record["event"] = std::string(name);
    if (!service().userId.empty()) record["user"] = service().userId;
    return record;
}

}  // namespace

void setUserId(std::string_view userId) {
    // Applies to events logged from now on; lines already in the file keep the user they were
    // written with. An empty id takes the user off later events.
    service().userId = std::string(userId);
}

void start(const StartOptions& options, std::string_view apiKey) {
    Service& s = service();
    // A second start changes nothing: the first options stay, and they also decide whether this
    // warning is printed.
    if (s.started) {
        serviceLog(LogLevel::Warning, "already started");
        return;
    }
    // Stored before the line below is logged, because serviceLog filters by these options.
    s.options = options;
    s.started = true;
    // The key is account data: it is only checked for presence, never written anywhere.
    serviceLog(LogLevel::Info, std::string("started (") +
                                   (apiKey.empty() ? "no key" : "key given") +
                                   "; crash reporting " + onOff(options.crashReporting) +
                                   ", log level " + levelName(options.logLevel) +
                                   ", in-app messaging " + onOff(options.inAppMessaging) + ")");
}

bool started() {
    return service().started;
}

void logEvent(std::string_view name) {
    // Written whether or not start has run; the options affect the service's own log lines, not
    // the recording.
    append(eventRecord(name));
    serviceLog(LogLevel::Verbose, "event \"" + std::string(name) + "\"");
}

bool logEvent(std::string_view name, const Parameters& parameters) {
    std::unordered_set<std::string_view> seen;
    // Made an object explicitly so that an empty parameter list is written as {} and not as null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A JSON object holds one value per key, so a repeat would silently overwrite the first.
        // Given "level" twice, the whole event is refused before anything reaches the file.
        if (!seen.insert(key).second) {
            engine::log::warning(
                "ANALYTICS", "event \"{}\" refused: the parameter key \"{}\" repeats", name, key);
            return false;
        }
        params[key] = value;
    }
    nlohmann::ordered_json record = eventRecord(name);
    record["params"] = std::move(params);
    append(record);
    serviceLog(LogLevel::Verbose, "event \"" + std::string(name) + "\" with " +
                                      std::to_string(parameters.size()) + " parameters");
    return true;
}

std::vector<std::string> recordedEvents() {
    std::vector<std::string> names;
    const std::string path = logPath();
    sdk::readJsonLines(path, "ANALYTICS", [&](const nlohmann::json& record, int line) {
        // contains comes first: it is false for a line that is not an object, and reading a
        // missing key from a const json is undefined.
        if (record.contains("event") && record["event"].is_string())
            names.push_back(record["event"]);
        else
            engine::log::warning("ANALYTICS", "line {} of '{}' is no event record", line, path);
    });
    return names;
}

namespace detail {
void reset() {
    // Leaves the file alone, so recordedEvents still returns what was logged before the reset.
    Service& s = service();
    s.userId.clear();
    s.options = StartOptions{};
    s.started = false;
}
}  // namespace detail

}  // namespace engine::analytics

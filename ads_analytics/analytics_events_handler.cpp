/*
 * Sends game events to the analytics service and starts that service on demand. Waking settles
 * which handler persists and sets the user id; after that, the enum and number overloads turn
 * their event into a name and pass it to one of the two text overloads, which do the sending and
 * the optional echo. Starting takes a frame, and IsIdSet stays false until it is done.
 */
#include "ads_analytics/analytics_events_handler.h"

#include <vector>

#include "engine_interface/analytics_sdk.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/platform.h"
#include "engine_interface/scenes.h"

namespace {

// Coloured rules that frame an echoed event in the log, green above and red below.
constexpr std::string_view kEchoTop = "<color=green>< ---------------------------></color>";
constexpr std::string_view kEchoBottom = "<color=red>< ---------------------------></color>";

}  // namespace

void AnalyticsEventsHandler::awake() {
    // One handler for the whole run: the first one persists, later scenes' copies go.
    std::vector<AnalyticsEventsHandler*> handlers;
    engine::findObjectsOfType(handlers, true);
    // The search also finds this handler, so a count of 1 means it is alone. When a later scene
    // brings its own copy beside the persisted one, the copy counts 2 and removes itself.
    if (handlers.size() == 1)
        engine::keepAcrossLoads(object());
    else
        engine::destroy(object());
    // A copy on its way out also reaches these lines; testing for an empty reference first keeps
    // it from taking over from the handler already in place.
    if (!Instance) Instance = this;
    if (!GameEventPoster::Instance) GameEventPoster::Instance = this;
    Init();
}

void AnalyticsEventsHandler::start() {
    IsIdSet = false;
}

void AnalyticsEventsHandler::Init() {
    // The id is kept as well as passed on, because every event with parameters sends it again as
    // "userId". Posting such an event before Init would send an empty one.
    UserIdStr = engine::platform::deviceId();
    engine::analytics::setUserId(UserIdStr);
}

void AnalyticsEventsHandler::setAnalytics() {
    startRoutine(SetAnalyticsId());
}

engine::Routine AnalyticsEventsHandler::SetAnalyticsId() {
    co_await engine::wait::frame();
    // Every post made before the service is up starts its own routine. With three events in one
    // frame, three routines resume on the next; the first starts the service and sets IsIdSet, and
    // the other two leave here.
    if (IsIdSet) co_return;
    engine::analytics::StartOptions options;
    options.crashReporting = true;
    options.logging = true;
    options.logLevel = engine::analytics::LogLevel::Verbose;
    options.inAppMessaging = true;
    engine::analytics::start(options, _androidApiKey);
    IsIdSet = true;
}

void AnalyticsEventsHandler::PostEvent(GameEvent gameEvent) {
    PostEvent(engine::enumName(gameEvent));
}

void AnalyticsEventsHandler::PostEvent(int index) {
    PostEvent(engine::enumName(GameEvent(index)));
}

void AnalyticsEventsHandler::PostEvent(GameEvent gameEvent, std::span<const Parameter> parameters) {
    PostEvent(engine::enumName(gameEvent), parameters);
}

void AnalyticsEventsHandler::PostEvent(std::string_view gameEvent) {
    if (!IsIdSet) setAnalytics();
    engine::analytics::logEvent(gameEvent);
    if (!isToShowLogs) return;
    engine::log::write(engine::log::Level::Info, kEchoTop);
    engine::log::write(engine::log::Level::Info,
                       "Event:  <color=blue>" + std::string(gameEvent) + "</color>");
    engine::log::write(engine::log::Level::Info, kEchoBottom);
}

void AnalyticsEventsHandler::PostEvent(std::string_view gameEvent,
                                       std::span<const Parameter> parameters) {
    if (!IsIdSet) setAnalytics();
    engine::analytics::Parameters map;
    // One extra place for the user id, which goes first: two parameters make a list of three.
    map.reserve(parameters.size() + 1);
    map.emplace_back("userId", UserIdStr);
    for (const auto& p : parameters)
        map.emplace_back(engine::enumName(p.Key), p.Value);
    // A list that repeats a key is refused whole by the service: then there is nothing to echo.
    if (!engine::analytics::logEvent(gameEvent, map)) return;
    if (!isToShowLogs) return;
    engine::log::write(engine::log::Level::Info, kEchoTop);
    engine::log::write(engine::log::Level::Info,
                       "Event:  <color=purple>" + std::string(gameEvent) + "</color>");
    // Only the caller's parameters are echoed; the added userId is sent but not printed.
    for (const auto& p : parameters)
        engine::log::write(engine::log::Level::Info,
                           engine::enumName(p.Key) + ": <color=yellow>" + p.Value + "</color>");
    engine::log::write(engine::log::Level::Info, kEchoBottom);
}

void AnalyticsEventsHandler::Parameter::reflect(engine::Reflect<Parameter>& r) {
    r.field<&Parameter::Key>("Key").field<&Parameter::Value>("Value");
}

void AnalyticsEventsHandler::reflect(engine::Reflect<AnalyticsEventsHandler>& r) {
    // PostEvent is overloaded, so the cast is needed to pick the version taking a number, the one
    // meant for buttons.
    r.field<&AnalyticsEventsHandler::isToShowLogs>("isToShowLogs")
        .field<&AnalyticsEventsHandler::_androidApiKey>("_androidApiKey")
        .field<&AnalyticsEventsHandler::_iOSApiKey>("_iOSApiKey")
        .op<static_cast<void (AnalyticsEventsHandler::*)(int)>(&AnalyticsEventsHandler::PostEvent)>(
            "PostEvent")
        .op<&AnalyticsEventsHandler::setAnalytics>("setAnalytics")
        .op<&AnalyticsEventsHandler::Init>("Init");
}

#pragma once
// The one component through which the game reports to the analytics service. It outlives
// scene loads; callers test Instance first and post through it, or post a game event through
// its face, GameEventPoster.
#include <span>
#include <string>
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "game_common/button_feedback.h"
#include "game_common/game_event.h"

class AnalyticsEventsHandler : public GameEventPoster {
public:
    static constexpr const char* kTypeName = "AnalyticsEventsHandler";

    /// One parameter of an event: its key and its text value.
    struct Parameter {
        static constexpr const char* kTypeName = "AnalyticsEventsHandler.Parameter";
        EventParameter Key = EventParameter::Level;
        std::string Value;
        static void reflect(engine::Reflect<Parameter>& r);
    };

    bool isToShowLogs = false;   ///< Echo every posted event to the log.
    std::string _androidApiKey;  ///< The analytics account's key, used when the service starts.
    std::string _iOSApiKey;      ///< Key for another platform; not used here.
    static inline engine::Ref<AnalyticsEventsHandler> Instance;
    std::string UserIdStr;  ///< The device's identifier, taken on wake.
    bool IsIdSet = false;   ///< The service has been started.

    void PostEvent(GameEvent gameEvent) override;
    void PostEvent(int index);  ///< For buttons: a number that is no member is sent as digits.
    void PostEvent(std::string_view gameEvent);
    void PostEvent(GameEvent gameEvent, std::span<const Parameter> parameters);
    void PostEvent(std::string_view gameEvent, std::span<const Parameter> parameters);
    void setAnalytics();
    void Init();

    void awake();
    void start();
    static void reflect(engine::Reflect<AnalyticsEventsHandler>& r);

private:
    engine::Routine SetAnalyticsId();
};

#pragma once
// The countdown clock of a level: ticks in game time, shows minutes and seconds, shows a hurry
// marker in the last ten seconds and fails the level when the time is up.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class Timer : public engine::Component {
public:
    static constexpr const char* kTypeName = "Timer";

    static inline engine::Ref<Timer> Instance;
    engine::Ref<engine::Text> TimerText;    ///< The clock display.
    engine::Ref<engine::Object> HurryText;  ///< The hurry marker; optional.
    bool isHurry = false;                   ///< The hurry marker counts as shown.

    /// Starts counting down from `startTime` minutes, whatever the state.
    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();  ///< The same as StopTimer.
    void ResumeTimer();
    void ResetTimer();  ///< Back to MaxTime seconds.
    void InitHuury();
    void HideHurry();
    /// "mm:ss" (or "hh:mm:ss" in checkpoint format) of the time left; updates the hurry marker.
    std::string GetTImeValueFormated();
    void TimeOver();
    void TimerTickMS();  ///< One tick; scheduled by name.

    void awake();
    void start();
    static void reflect(engine::Reflect<Timer>& r);

private:
    void scheduleTicks();

    float MaxTime = 0;             ///< Seconds ResetTimer restores.
    float CurrentTime = 0;         ///< Seconds left.
    float CurrentTimeSeconds = 0;  ///< CurrentTime when the component started.
    float Interval = 1;            ///< Game seconds per tick, and seconds taken off per tick.
    std::string formatedTime;
    bool isRunning = false;
    bool isCheckPointFormat = false;  ///< Shows hours as well.
};

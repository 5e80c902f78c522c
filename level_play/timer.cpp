/*
 * Runs a countdown in repeating ticks. StartTimer or ResumeTimer schedules TimerTickMS by name;
 * each tick takes Interval off CurrentTime, rewrites the display and lets TimeOver check for the
 * end and fail the level. Formatting the time also switches the hurry marker, so a call of
 * GetTImeValueFormated can change the scene.
 */
#include "level_play/timer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"
#include "level_play/game_manager.h"

namespace {

// Two digits at least, with the sign of a negative component in front ("-05").
std::string twoDigits(int64_t value) {
    // The sign comes off before padding, so -5 goes through "5" and "05" to "-05".
    std::string digits = std::to_string(std::llabs(value));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void Timer::awake() {
    Instance = this;
}

void Timer::start() {
    setActive(HurryText, false);
    // Set although the marker is hidden: a reading above 1 and up to 10 seconds then leaves it
    // hidden until InitHuury, or a reading above 10, clears the flag.
    isHurry = true;
    CurrentTimeSeconds = CurrentTime;
    invoke("InitHuury", 5);
}

void Timer::scheduleTicks() {
    invokeRepeating("TimerTickMS", Interval, Interval);
    isRunning = true;
}

void Timer::StartTimer(float startTime) {
    // Without this a restart would leave two repeating ticks, each taking Interval off.
    if (isRunning) cancelInvoke("TimerTickMS");
    scheduleTicks();
    CurrentTime = startTime * 60;
    if (TimerText) TimerText->text = GetTImeValueFormated();
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke("TimerTickMS");
}

void Timer::PauseTimer() {
    StopTimer();
}

void Timer::ResumeTimer() {
    if (!isRunning) scheduleTicks();
}

void Timer::ResetTimer() {
    CurrentTime = MaxTime;
}

void Timer::InitHuury() {
    isHurry = false;
}

void Timer::HideHurry() {
    setActive(HurryText, false);
    isHurry = false;
}

std::string Timer::GetTImeValueFormated() {
    // A time span to the nearest millisecond, shown by its components; whole days and, without
    // the checkpoint format, whole hours are not shown (3725 s reads 02:05).
    const int64_t ms = std::llround(double(CurrentTime) * 1000.0);
    const int64_t hours = ms / 3'600'000 % 24, minutes = ms / 60'000 % 60, seconds = ms / 1000 % 60;
    std::string text = isCheckPointFormat
                           ? twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds)
                           : twoDigits(minutes) + ":" + twoDigits(seconds);

    // The flag makes each switch happen once: at one-second ticks the marker appears at 10, is
    // left alone from 9 to 2 and goes at 1.
    const float t = CurrentTime;
    if (t <= 1 && isHurry) {
        engine::log::write(engine::log::Level::Info, "Hide HurryTrue");
        HideHurry();
    } else if (t > 1 && t <= 10 && !isHurry) {
        isHurry = true;
        setActive(HurryText, true);
    } else if (t > 10 && isHurry) {
        HideHurry();
    }
    return text;
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    formatedTime = GetTImeValueFormated();
    // This second formatting finds the marker already switched by the first, so it only builds the
    // text.
    if (TimerText)
        TimerText->text = GetTImeValueFormated();
    else
        engine::log::write(engine::log::Level::Error, "Timer Text Missing!!!");
    TimeOver();
}

void Timer::TimeOver() {
    // Fractional ticks can step over zero (0.2 less 0.4 gives -0.2), hence no test for equality.
    if (CurrentTime > 0) return;
    engine::log::write(engine::log::Level::Info, "Time's Up . . . . .. . . . .  .");
    // Cancelled first, as a later tick would find the time still up and fail the level again.
    cancelInvoke("TimerTickMS");
    if (GameManager::Instance) GameManager::Instance->levelFailed();
}

void Timer::reflect(engine::Reflect<Timer>& r) {
    r.field<&Timer::MaxTime>("MaxTime")
        .field<&Timer::Interval>("Interval")
        .field<&Timer::TimerText>("TimerText")
        .field<&Timer::HurryText>("HurryText")
        .field<&Timer::isCheckPointFormat>("isCheckPointFormat")
        .op<&Timer::StartTimer>("StartTimer")
        .op<&Timer::StopTimer>("StopTimer")
        .op<&Timer::PauseTimer>("PauseTimer")
        .op<&Timer::ResumeTimer>("ResumeTimer")
        .op<&Timer::ResetTimer>("ResetTimer")
        .op<&Timer::InitHuury>("InitHuury")
        .op<&Timer::HideHurry>("HideHurry")
        .op<&Timer::TimeOver>("TimeOver")
        .op<&Timer::TimerTickMS>("TimerTickMS");
}

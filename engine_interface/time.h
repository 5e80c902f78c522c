#pragma once
// Game time (scaled) and real time (unscaled), read-only except for the scale.

namespace engine::time {

inline constexpr float kFixedDeltaTime = 0.02f;  ///< Game seconds per physics step.

float deltaTime();          ///< Scaled seconds of this frame (fixed step inside physics calls).
float unscaledDeltaTime();  ///< Real seconds of this frame.
double time();              ///< Game seconds since start.
double unscaledTime();      ///< Real seconds since start.
float timeScale();          ///< 1 is normal; 0.01 is the game's pause.
void setTimeScale(float scale);  ///< Negative values are refused and logged.
long frameCount();               ///< Frames begun since start.
long fixedStepCount();  ///< Physics steps begun since start (the current one inside its calls).

}  // namespace engine::time

#pragma once
// Stepping a test's world through game time in fixed frames, as the app's headless runs do.
#include "engine/core/world.h"
#include "engine_interface/time.h"

inline constexpr float kTestFrameSeconds = 1 / 60.f;

/// Steps frames with `step` until the game clock reads `gameTime`; a frame that ends within a
/// microsecond short of it counts as reaching it.
template <class Step>
void stepUntil(double gameTime, Step&& step) {
    while (engine::time::time() < gameTime - 1e-6)
        step();
}

/// Steps `world` until the game clock reads `gameTime`.
inline void playUntil(engine::World& world, double gameTime,
                      float frameSeconds = kTestFrameSeconds) {
    stepUntil(gameTime, [&] { world.frame(frameSeconds); });
}

/// Steps `world` until `seconds` more of game time have passed.
inline void play(engine::World& world, double seconds, float frameSeconds = kTestFrameSeconds) {
    playUntil(world, engine::time::time() + seconds, frameSeconds);
}

/// The same through a fixture's own frame step, for fixtures that keep their world to
/// themselves.
template <class Fixture>
requires requires(Fixture& f) {
    f.frame();
}
void play(Fixture& fixture, double seconds) {
    stepUntil(engine::time::time() + seconds, [&] { fixture.frame(); });
}

#pragma once

// The game clock. Windowed runs advance it by the real frame time, headless runs by a fixed
// 1/60 s, so that a headless run is reproducible. Nothing else reads the system clock for waits.
//
// The frame's step is scaled by timeScale: deltaTime and time are the scaled game clock that the
// game's steps, waits and animations follow (a faster clock plays them faster, step for step the
// same). unscaledDeltaTime and unscaledTime are the frame's own step, for what keeps the player's
// time whatever the scale: the boosts' countdowns, the GUI, sound, the run's length.
namespace Time {
double time();
float deltaTime();
double unscaledTime();
float unscaledDeltaTime();
long frameCount();
float timeScale();
// Takes effect from the next frame; 0 and below stop the game clock.
void SetTimeScale(float scale);

// Driven by the application loop (and by tests that step the clock by hand).
void Advance(double seconds);
void Reset();
}  // namespace Time

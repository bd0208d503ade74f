#pragma once

// The game clock. Windowed runs advance it by the real frame time, headless runs by a fixed
// 1/60 s, so that a headless run is reproducible. Nothing else reads the system clock for waits.
namespace Time {
double time();
float deltaTime();
long frameCount();
float timeScale();
void SetTimeScale(float scale);

// Driven by the application loop (and by tests that step the clock by hand).
void Advance(double seconds);
void Reset();
}  // namespace Time

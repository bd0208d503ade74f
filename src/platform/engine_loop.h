#pragma once

#include <functional>

// One frame of the engine, in this order: input → the 2D physics step and its contact callbacks
// (PhysicsWorld) → Start for new components → Update → routines and delayed calls → LateUpdate →
// render → GUI pass → overlay → the frame's drawing sent to the display when it changed
// (DrawList) → end of frame (destroy what was marked, then load a requested scene). The
// application calls Frame once per frame; tests call it to step the game clock by hand. While
// the application is paused (Application::isPaused) a frame does nothing at all.
namespace EngineLoop {
struct Hooks {
    std::function<void()> input;
    std::function<void()> render;
    std::function<void()> gui;
    // What covers the whole game: the overlay cameras.
    std::function<void()> overlay;
    std::function<void()> afterFrame;
};

Hooks& hooks();
void Frame(double deltaSeconds);

// Application events delivered to every running behaviour.
void NotifyPause(bool paused);
void NotifyQuit();

// Destroys everything, cancels the web requests in flight and resets the clock, input, GUI and
// scene registry state (tests, shutdown).
void Shutdown();
}  // namespace EngineLoop

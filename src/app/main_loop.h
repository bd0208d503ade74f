#pragma once

#include <string>

#include "app/command_line.h"

// Runs the game: opens the store, the display, audio and the GUI pass, loads the first scene
// and drives frames until the window closes, a quit is asked for or a headless run's time is up.
// On the last frame the game is told it quits, as when a window closes. Returns the process exit
// status.
namespace MainLoop {
int Run(const Options& options, const std::string& firstScene);
}  // namespace MainLoop

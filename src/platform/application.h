#pragma once

#include <string>

#include "platform/command_line.h"

// Runs the game: opens the store, the display, audio and the GUI pass, loads the first scene
// and drives frames until the window closes or a headless run's time is up. On the last frame
// the game is told it quits, as when a window closes. Returns the process exit status.
namespace Application {
int Run(const Options& options, const std::string& firstScene);
// Asks the loop to end after the current frame (the quit confirmation); the process then exits
// with the status (a broken designer file quits with 2).
void Quit(int status = 0);
bool isHeadless();
}  // namespace Application

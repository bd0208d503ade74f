#pragma once

// What the engine and the game ask of the running program. The shell (app/main_loop.h) starts a
// run with BeginRun and ends its loop once a quit has been asked for.
namespace Application {
// Asks the loop to end after the current frame (the quit confirmation); the process then exits
// with the highest status asked for (a broken designer file quits with 2).
void Quit(int status = 0);
// A headless run draws into memory and plays silently; nothing of it reaches the desktop.
bool isHeadless();

void BeginRun(bool headless);
bool quitRequested();
int exitStatus();
}  // namespace Application

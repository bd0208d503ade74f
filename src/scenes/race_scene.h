#pragma once

#include <string>

// The horse race "HorseRaceGame": six horses on a side-scrolling track, the betting panel with
// the six horse buttons, the results board, the collect button and the progress bar.
void BuildRaceScene();
// The same with the field from another file (tests).
void BuildRaceScene(const std::string& rosterPath);

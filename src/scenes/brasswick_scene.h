#pragma once

#include <string>

// The slot-machine scene "Brasswick": the cabinet, reels, buttons, displays,
// effects and panels around the VegasSlots component on "SlotCamera". A machine
// file that does not load leaves the scene empty, logs the loader's message and
// asks the application to quit.
void BuildBrasswickScene();
void BuildBrasswickScene(const std::string& machinePath);

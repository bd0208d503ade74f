#pragma once

#include <cstddef>
#include <string>

// A number in the default format of displays and log lines: whole values without decimals
// ("15"), others with up to six significant digits ("2.5").
std::string NumberText(double value);

// A whole number in full when it takes at most `room` characters, else cut (never rounded up)
// to one decimal or a whole number of thousands, millions, billions, trillions or
// quadrillions: "1.2B", "45M", "999K".
std::string ShortNumberText(double value, std::size_t room);

#pragma once

#include <string>

namespace slots {

// A number as the machine's displays print it: whole values without decimals
// ("15"), others with up to six significant digits ("2.5").
std::string NumberText(float value);

}  // namespace slots

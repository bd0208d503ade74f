#pragma once

#include <string>
#include <string_view>

#include "slots/machine_config.h"

namespace slots {

// One line of `corvantis-math eval`: a face as JSON ({"face": [9 IDs], "blank": [3 × 0 or 0.5],
// optional "lines", "betIndex", "double"}) in, its line wins as one JSON line out, or
// {"error": "..."} naming what is wrong with the line.
std::string EvaluateLine(const MachineConfig& machine, std::string_view line);

}  // namespace slots

#pragma once

#include <vector>

#include "slots/machine_config.h"
#include "slots/slot_records.h"

// The machine's designer data as the component's records, with the sprites
// loaded.
namespace slots {

// Each symbol's win animation starts from its still image and flashes its
// frames three times, so the cell ends on the still image again.
std::vector<IconInfo> IconInfoFrom(const MachineConfig& config);

// The paylines without their drawings (the scene builds those).
LinesInfo LinesInfoFrom(const MachineConfig& config);

}  // namespace slots

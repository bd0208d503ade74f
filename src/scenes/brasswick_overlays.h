#pragma once

#include "platform/ref.h"

class Overlay;
class VegasSlots;
namespace slots {
struct MachineConfig;
}

namespace Brasswick {

// The screens the player opens over the machine beyond its own panels: the settings, the
// statistics with the confirmation of their reset, and the help with the keys.
struct Overlays {
    Ref<Overlay> settings;
    Ref<Overlay> statistics;
    Ref<Overlay> confirmReset;
    Ref<Overlay> help;
};

Overlays BuildOverlays(VegasSlots& machine, const slots::MachineConfig& config);

}  // namespace Brasswick

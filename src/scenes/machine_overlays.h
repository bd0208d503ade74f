#pragma once

#include <vector>

#include "platform/ref.h"

class Autospin;
class Overlay;
class VegasSlots;
namespace slots {
struct MachineConfig;
}

namespace MachineScene {

// The screens the player opens over the machine beyond its own panels: the choice of an
// autospin series, the settings, the statistics with the confirmation of their reset, and the
// help with the keys.
struct Overlays {
    Ref<Overlay> autospin;
    Ref<Overlay> settings;
    Ref<Overlay> statistics;
    Ref<Overlay> confirmReset;
    Ref<Overlay> help;

    std::vector<Ref<Overlay>> all() const {
        return {autospin, settings, statistics, confirmReset, help};
    }
};

Overlays BuildOverlays(VegasSlots& machine, Autospin& autospin, const slots::MachineConfig& config);

}  // namespace MachineScene

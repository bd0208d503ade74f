// A machine file: a machine or a message, and every machine that loads has its PAR sheet.
#include <cmath>

#include "fuzz_check.h"
#include "slots/machine_config.h"
#include "slots/par_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const slots::MachineConfigResult loaded = slots::ParseMachineConfig(AsText(data, size));
    Require(loaded.config.has_value() == loaded.error.empty(), "a machine or an error, not both");
    if (!loaded.config) {
        Require(IsPrintableAscii(loaded.error), "the error is printable");
        return 0;
    }
    const slots::MachineConfig& machine = *loaded.config;
    const int lines = static_cast<int>(machine.lineInfo.size());
    const slots::ParSheet par = slots::ComputeParSheet(machine, lines, machine.maxBet - 1);
    Require(std::isfinite(par.baseReturn) && par.baseReturn >= 0, "the return is a number");
    Require(par.hitFrequency >= 0 && par.hitFrequency <= 1, "the hit frequency is a probability");
    return 0;
}

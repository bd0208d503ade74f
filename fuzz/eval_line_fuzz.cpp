// A line of `corvantis-math eval`: always one JSON answer, the line wins or an error.
#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "platform/asset_folder.h"
#include "slots/eval_line.h"

namespace {
const slots::MachineConfig* machine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The build tree links the assets beside the program.
    const auto assets =
        AssetFolder::Locate({}, AssetFolder::RunningProgram(), slots::kMachineAsset);
    Require(std::holds_alternative<std::filesystem::path>(assets), "the assets are found");
    AssetFolder::Set(std::get<std::filesystem::path>(assets));
    static const slots::MachineConfigResult shipped =
        slots::LoadMachineConfig(slots::DefaultMachinePath());
    Require(shipped.config.has_value(), "the shipped machine loads");
    machine = &*shipped.config;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer = slots::EvaluateLine(*machine, AsText(data, size));
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    Require(parsed.is_object() && (parsed.contains("error") || parsed.contains("lines")),
            "the answer is the line wins or an error");
    return 0;
}

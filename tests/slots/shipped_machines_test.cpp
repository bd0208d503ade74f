// The casino's machines as shipped: each file loads with all its art, and each plays the way it
// was designed to beside the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/asset_folder.h"
#include "slots/machine_config.h"
#include "slots/par_sheet.h"

namespace slots {
namespace {

MachineConfig Load(std::string_view asset) {
    MachineConfigResult r = LoadMachineConfig(AssetFolder::Of(asset).string());
    EXPECT_TRUE(r.config) << r.error;
    return r.config ? *r.config : MachineConfig{};
}

void ExpectArt(const std::string& path) {
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetFolder::Of(path))) << path;
}

TEST(ShippedMachinesTest, EachMachineFileLoadsWithAllItsArt) {
    for (const SceneNames::MachineScene& scene : SceneNames::kMachineScenes) {
        SCOPED_TRACE(std::string(scene.sceneName));
        const MachineConfig m = Load(scene.machineAsset);
        EXPECT_FALSE(m.name.empty());
        for (const char* file :
             {"cabinet.svg", "marquee.svg", "reel_strip.svg", "reel_shade.svg"}) {
            ExpectArt(m.ThemeArt(file));
        }
        for (const SymbolConfig& symbol : m.iconInfo) {
            ExpectArt(symbol.sprite);
            for (const std::string& frame : symbol.spriteAnimation) ExpectArt(frame);
        }
    }
}

struct Design {
    const char* scene;
    size_t paylines;
    std::vector<float> lineBets;
};

TEST(ShippedMachinesTest, EachMachinePlaysAsDesigned) {
    const Design designs[] = {
        {SceneNames::kBrasswick, 5, {1, 2, 3}},
        {SceneNames::kCopperbell, 3, {1, 2, 3}},
        {SceneNames::kVelvetCrown, 9, {5, 10, 25}},
    };
    std::map<std::string, MachineConfig> machines;
    std::map<std::string, ParSheet> pars;
    for (const Design& d : designs) {
        SCOPED_TRACE(d.scene);
        const auto* scene =
            std::find_if(SceneNames::kMachineScenes.begin(), SceneNames::kMachineScenes.end(),
                         [&](const SceneNames::MachineScene& s) { return s.sceneName == d.scene; });
        ASSERT_NE(scene, SceneNames::kMachineScenes.end());
        const MachineConfig m = Load(scene->machineAsset);
        EXPECT_EQ(m.lineInfo.size(), d.paylines);
        EXPECT_EQ(m.lineBets, d.lineBets);
        EXPECT_EQ(m.maxBet, static_cast<int>(d.lineBets.size()));
        // No two paylines cross the same cells.
        const std::vector<LineCells> lines = m.LineNumbersOf(static_cast<int>(d.paylines));
        for (size_t i = 0; i < lines.size(); ++i) {
            for (size_t j = i + 1; j < lines.size(); ++j) EXPECT_NE(lines[i], lines[j]) << i << j;
        }
        const ParSheet par = ComputeParSheet(m, static_cast<int>(d.paylines), 0);
        EXPECT_GE(par.baseReturn, 0.93);
        EXPECT_LE(par.baseReturn, 0.96);
        machines[d.scene] = m;
        pars[d.scene] = par;
    }
    const ParSheet& classic = pars[SceneNames::kCopperbell];
    const ParSheet& shipped = pars[SceneNames::kBrasswick];
    const ParSheet& highLimit = pars[SceneNames::kVelvetCrown];
    // The classic is the gentlest and hits about a third of the time, the high-limit machine the
    // wildest.
    EXPECT_LT(classic.volatilityIndex, shipped.volatilityIndex - 1);
    EXPECT_GT(classic.hitFrequency, 0.33);
    EXPECT_GT(highLimit.volatilityIndex, shipped.volatilityIndex + 1);
    EXPECT_GT(classic.hitFrequency, highLimit.hitFrequency);
    // The high-limit bonus comes rarer and pays more.
    EXPECT_LT(highLimit.bonusProbability, shipped.bonusProbability);
    EXPECT_GT(machines[SceneNames::kVelvetCrown].winningAmounts.back(),
              machines[SceneNames::kBrasswick].winningAmounts.back());
}

}  // namespace
}  // namespace slots

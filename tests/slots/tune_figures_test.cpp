#include "slots/tune_figures.h"

#include <gtest/gtest.h>

#include "slots/machine_config.h"
#include "slots/par_sheet.h"

namespace slots {
namespace {

// The pay table of a machine file that sets no pays.
const PayTable kStandard;

TEST(TuneFiguresTest, HitClassesDecideEveryLineThePayRulesPay) {
    for (int a = 0; a < kPayClasses; ++a) {
        for (int b = 0; b < kPayClasses; ++b) {
            for (int c = 0; c < kPayClasses; ++c) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " " << c);
                EXPECT_EQ(kStandard.Units(a, b, c) > 0,
                          HitClassesPay(HitClass(a), HitClass(b), HitClass(c)));
            }
        }
    }
}

// The fast figures and the sheet's full enumeration are two ways to the same exact numbers.
TEST(TuneFiguresTest, AgreeWithTheParSheet) {
    struct Case {
        const char* name;
        std::string path;
        int lines;
    };
    const std::vector<Case> cases = {
        {"shipped, 5 lines", DefaultMachinePath(), 5},
        {"shipped, 1 line", DefaultMachinePath(), 1},
        {"shipped, 4 lines", DefaultMachinePath(), 4},
        {"crossed lines", CORVANTIS_TEST_DATA "/machines/crossed_lines.json", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MachineConfigResult loaded = LoadMachineConfig(c.path);
        ASSERT_TRUE(loaded.config) << loaded.error;
        const MachineConfig& m = *loaded.config;
        const ParSheet par = ComputeParSheet(m, c.lines, 0);
        const TuneFigures f =
            ComputeTuneFigures(m.pays, m.Frequencies(), m.LineNumbersOf(c.lines), m.BonusIconID());
        EXPECT_NEAR(f.returnRate, par.baseReturn, 1e-12);
        EXPECT_NEAR(f.hitFrequency, par.hitFrequency, 1e-12);
        EXPECT_NEAR(f.bonusProbability, par.bonusProbability, 1e-18);
        EXPECT_NEAR(f.winDeviation, par.winDeviation, 1e-9);
        EXPECT_NEAR(f.volatilityIndex, par.volatilityIndex, 1e-9);
    }
}

}  // namespace
}  // namespace slots

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "slots/machine_config.h"

namespace slots {
namespace {

using nlohmann::json;

const std::string kCrossedLines = CORVANTIS_TEST_DATA "/machines/crossed_lines.json";

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

TEST(MachineConfigTest, ShippedMachineHoldsTheRoles) {
    const MachineConfigResult r = LoadMachineConfig(DefaultMachinePath());
    ASSERT_TRUE(r.config) << r.error;
    const MachineConfig& m = *r.config;
    EXPECT_EQ(m.iconInfo[0].sprite, "art/symbols/cherry.svg");
    EXPECT_EQ(m.iconInfo[5].sprite, "art/symbols/seven_blue.svg");
    EXPECT_EQ(m.iconInfo[7].sprite, "art/symbols/wild_x50.svg");
    EXPECT_EQ(m.iconInfo[8].sprite, "art/symbols/crest.svg");
    EXPECT_EQ(
        m.iconInfo[0].spriteAnimation,
        (std::vector<std::string>{"art/symbols/cherry_win1.svg", "art/symbols/cherry_win2.svg"}));
    EXPECT_EQ(m.BonusIconID(), 9);
    EXPECT_EQ(m.iconsPerReel, 30);
    EXPECT_EQ(m.iconsPerReelDifference, 5);
    EXPECT_EQ(m.maxBet, 3);
    ASSERT_EQ(m.lineInfo.size(), 5u);
    EXPECT_EQ(m.LineNumbersOf(5)[0], (LineCells{1, 4, 7}));
    EXPECT_EQ(m.LineNumbersOf(5)[3], (LineCells{0, 5, 6}));
    EXPECT_LT(m.lineInfo[0].lineBoxPosition.x, 0);
    EXPECT_GT(m.lineInfo[3].lineBoxPosition.x, 0);
    EXPECT_EQ(m.LineNumbersOf(2).size(), 2u);
}

TEST(MachineConfigTest, TestMachineFieldsAreRead) {
    const MachineConfigResult r = LoadMachineConfig(kCrossedLines);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->payoutOrder, PayoutOrder::fromRight);
    EXPECT_EQ(r.config->maxBet, 2);
    EXPECT_EQ(r.config->iconInfo[6].iconType, IconType::Wild);
    EXPECT_EQ(r.config->iconInfo[2].frequency, Frequency::Rare);
    EXPECT_FLOAT_EQ(r.config->lineInfo[1].thisColor.a, 0xcc / 255.0f);
    EXPECT_TRUE(r.config->iconInfo[0].spriteAnimation.empty());
}

struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

TEST(MachineConfigTest, MalformedFilesNameTheField) {
    const std::vector<BrokenCase> cases = {
        {"bad frequency", [](json& m) { m["symbols"][3]["frequency"] = "Often"; },
         "symbols[3].frequency: expected one of MostCommon, Common, LessCommon, Rare"},
        {"missing frequency", [](json& m) { m["symbols"][2].erase("frequency"); },
         "symbols[2].frequency: missing"},
        {"bad icon type", [](json& m) { m["symbols"][1]["iconType"] = 3; },
         "symbols[1].iconType: expected one of Normal, Bonus, Scatter, Wild"},
        {"typo in a field", [](json& m) { m["symbols"][0]["spriteAnimaton"] = json::array(); },
         "symbols[0].spriteAnimaton: unknown field"},
        {"frames without a frame time",
         [](json& m) { m["symbols"][0]["spriteAnimation"] = {"a.svg"}; },
         "symbols[0].animatedFramesPerSecond: missing"},
        {"too few symbols", [](json& m) { m["symbols"] = json::array(); },
         "symbols: expected at least 9 entries"},
        {"no bonus symbol", [](json& m) { m["symbols"][9]["iconType"] = "Normal"; },
         "symbols: no symbol has iconType Bonus"},
        {"bonus is the last entry",
         [](json& m) {
             m["symbols"][9]["iconType"] = "Normal";
             m["symbols"].back()["iconType"] = "Bonus";
         },
         "symbols[11].iconType: the bonus symbol is the last entry, which is never drawn"},
        {"bonus takes a pay role", [](json& m) { m["symbols"][4]["iconType"] = "Bonus"; },
         "symbols[4].iconType: IDs 0 to 8 have fixed pay roles; the bonus symbol must come after "
         "them"},
        {"max bet too high", [](json& m) { m["maxBet"] = 4; }, "maxBet: must be between 1 and 3"},
        {"max bet not an integer", [](json& m) { m["maxBet"] = 2.5; },
         "maxBet: expected an integer"},
        {"strip too short", [](json& m) { m["iconsPerReel"] = 4; },
         "iconsPerReel: must be between 5 and 1048576"},
        {"missing payout order", [](json& m) { m.erase("payoutOrder"); }, "payoutOrder: missing"},
        {"bad payline row", [](json& m) { m["paylines"][1]["rows"][2] = "Centre"; },
         "paylines[1].rows[2]: expected one of Top, Middle, Bottom"},
        {"two rows",
         [](json& m) {
             m["paylines"][0]["rows"] = {"Top", "Top"};
         },
         "paylines[0].rows: expected three rows (first, second and third reel)"},
        {"bad colour", [](json& m) { m["paylines"][1]["color"] = "red"; },
         "paylines[1].color: expected \"#rrggbb\" or \"#rrggbbaa\""},
        {"box not 3D",
         [](json& m) {
             m["paylines"][0]["lineBoxPosition"] = {1, 2};
         },
         "paylines[0].lineBoxPosition: expected [x, y, z]"},
        {"no paylines", [](json& m) { m["paylines"] = json::array(); },
         "paylines: expected at least 1 entries"},
        {"negative prize", [](json& m) { m["winningAmounts"][1] = -5; },
         "winningAmounts[1]: must be at least 0"},
        {"not an object", [](json& m) { m = json::array(); }, "machine: expected an object"},
    };
    const json good = ReadJson(kCrossedLines);
    ASSERT_TRUE(ParseMachineConfig(good.dump()).config);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        json broken = good;
        c.breakIt(broken);
        const MachineConfigResult r = ParseMachineConfig(broken.dump());
        EXPECT_FALSE(r.config);
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(MachineConfigTest, UnreadableOrInvalidFiles) {
    const MachineConfigResult missing = LoadMachineConfig("/nonexistent/machine.json");
    EXPECT_FALSE(missing.config);
    EXPECT_EQ(missing.error, "/nonexistent/machine.json: cannot be read");

    const MachineConfigResult truncated = ParseMachineConfig("{\"symbols\": [");
    EXPECT_FALSE(truncated.config);
    EXPECT_EQ(truncated.error.rfind("not valid JSON", 0), 0u) << truncated.error;
}

}  // namespace
}  // namespace slots

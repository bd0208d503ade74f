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
    // Without lineBets the machine bets 1, 2 or 3 a line.
    EXPECT_EQ(r.config->lineBets, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(r.config->name, "Crossed Lines");
    EXPECT_EQ(r.config->ThemeArt("cabinet.svg"), "art/machine/cabinet.svg");
}

TEST(MachineConfigTest, PaysSetTheirRulesAndLeaveTheOthersStandard) {
    json file = ReadJson(kCrossedLines);
    EXPECT_EQ(ParseMachineConfig(file.dump()).config->pays.pays(), kStandardPays);
    file["pays"] = {{"oneCherry", 1}, {"threeBlueSevens", 400}};
    const MachineConfigResult r = ParseMachineConfig(file.dump());
    ASSERT_TRUE(r.config) << r.error;
    RulePays expected = kStandardPays;
    expected[static_cast<size_t>(PayRule::OneCherry)] = 1;
    expected[static_cast<size_t>(PayRule::ThreeBlueSevens)] = 400;
    EXPECT_EQ(r.config->pays.pays(), expected);
    EXPECT_EQ(r.config->pays.Evaluate({0, kBlankCell, kBlankCell}).units, 1);
}

TEST(MachineConfigTest, BetIndexIsHeldToTheMachinesOwnSteps) {
    json file = ReadJson(kCrossedLines);
    file["lineBets"] = {5, 10, 25};
    file["maxBet"] = 2;
    const MachineConfigResult r = ParseMachineConfig(file.dump());
    ASSERT_TRUE(r.config) << r.error;
    const struct {
        int betIndex;
        float lineBet;
    } cases[] = {{0, 5}, {1, 10}, {2, 10}, {-1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.betIndex);
        EXPECT_EQ(r.config->LineBet(c.betIndex), c.lineBet);
    }
}

struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

// Each case breaks a good file one way; the loader refuses it with the case's message.
void ExpectEachRefused(const std::vector<BrokenCase>& cases) {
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
         "symbols: expected 9 to 64 entries"},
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
        {"more bet steps than line bets",
         [](json& m) {
             m["lineBets"] = {5, 10};
             m["maxBet"] = 3;
         },
         "maxBet: must be between 1 and 2"},
        {"line bets that do not rise",
         [](json& m) {
             m["lineBets"] = {5, 5, 25};
         },
         "lineBets[1]: must be more than the bet before it"},
        {"more line bets than the profile's bet index holds",
         [](json& m) {
             m["lineBets"] = {1, 2, 3, 4};
         },
         "lineBets: expected 1 to 3 entries"},
        {"a free line bet",
         [](json& m) {
             m["lineBets"] = {0, 1};
         },
         "lineBets[0]: must be between 1 and 10000"},
        {"a line bet in fractions", [](json& m) { m["lineBets"] = {1.5}; },
         "lineBets[0]: expected an integer"},
        {"pays as a list",
         [](json& m) {
             m["pays"] = {1, 2};
         },
         "pays: expected an object"},
        {"a pay rule that does not exist",
         [](json& m) {
             m["pays"] = {{"fourCherries", 3}};
         },
         "pays.fourCherries: unknown pay rule"},
        {"a rule that pays nothing",
         [](json& m) {
             m["pays"] = {{"oneCherry", 0}};
         },
         "pays.oneCherry: must be between 1 and 400"},
        {"a rule that pays past the wilds' room",
         [](json& m) {
             m["pays"] = {{"anyBars", 401}};
         },
         "pays.anyBars: must be between 1 and 400"},
        {"a pay in fractions",
         [](json& m) {
             m["pays"] = {{"twoCherries", 2.5}};
         },
         "pays.twoCherries: expected an integer"},
        {"no name", [](json& m) { m.erase("name"); }, "name: missing"},
        {"no theme", [](json& m) { m.erase("theme"); }, "theme: missing"},
        {"strip too short", [](json& m) { m["iconsPerReel"] = 4; },
         "iconsPerReel: must be between 5 and 100"},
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
         "paylines: expected 1 to 27 entries"},
        {"negative prize", [](json& m) { m["winningAmounts"][1] = -5; },
         "winningAmounts[1]: must be between 0 and 1000"},
        {"not an object", [](json& m) { m = json::array(); }, "machine: expected an object"},
        {"unknown field with control characters", [](json& m) { m["\x1b[2J"] = 1; },
         "\\x1b[2J: unknown field"},
    };
    ExpectEachRefused(cases);
}

// Numbers past these bounds allocated hundreds of megabytes (iconSize 1e5), built strips for
// minutes (iconsPerReel 1e5) or spun the first reel for ever with the bet taken (iconSize 1e30,
// a huge reboundAmount: the reel never reaches a stop that float steps cannot meet).
TEST(MachineConfigTest, EveryNumberHasARealisticBound) {
    const std::vector<BrokenCase> cases = {
        {"huge symbols", [](json& m) { m["iconSize"] = 1e5; },
         "iconSize: must be between 0.001 and 2"},
        {"astronomic symbols", [](json& m) { m["iconSize"] = 1e30; },
         "iconSize: must be between 0.001 and 2"},
        {"past a float", [](json& m) { m["lineWidth"] = 1e39; },
         "lineWidth: must be between 0.001 and 1"},
        {"long strips", [](json& m) { m["iconsPerReel"] = 100000; },
         "iconsPerReel: must be between 5 and 100"},
        {"long strip steps", [](json& m) { m["iconsPerReelDifference"] = 21; },
         "iconsPerReelDifference: must be between 1 and 20"},
        {"deep rebound", [](json& m) { m["reboundAmount"] = 1 << 20; },
         "reboundAmount: must be between 0 and 4"},
        {"rebound past the rest", [](json& m) { m["reboundSpeed"] = 61; },
         "reboundSpeed: must be between 1 and 60"},
        {"integer past 64 bits", [](json& m) { m["reboundAmount"] = 18446744073709551615u; },
         "reboundAmount: must be between 0 and 4"},
        {"frame held for ages",
         [](json& m) {
             m["symbols"][0]["spriteAnimation"] = {"a.svg"};
             m["symbols"][0]["animatedFramesPerSecond"] = 1e9;
         },
         "symbols[0].animatedFramesPerSecond: must be between 0.001 and 10"},
        {"too many frames",
         [](json& m) {
             m["symbols"][0]["spriteAnimation"] = std::vector<std::string>(33, "a.svg");
             m["symbols"][0]["animatedFramesPerSecond"] = 0.2;
         },
         "symbols[0].spriteAnimation: expected 0 to 32 entries"},
        {"box far away", [](json& m) { m["paylines"][0]["lineBoxPosition"][1] = -1e7; },
         "paylines[0].lineBoxPosition[1]: must be between -20 and 20"},
        {"too many paylines",
         [](json& m) {
             for (int i = 0; i < 30; ++i) m["paylines"].push_back(m["paylines"][0]);
         },
         "paylines: expected 1 to 27 entries"},
        {"too many prizes", [](json& m) { m["winningAmounts"] = std::vector<int>(101, 5); },
         "winningAmounts: expected 1 to 100 entries"},
        {"huge prize", [](json& m) { m["winningAmounts"][0] = 1e12; },
         "winningAmounts[0]: must be between 0 and 1000"},
    };
    ExpectEachRefused(cases);
}

// A minimum is met by the number as the file writes it: the float nearest 0.001 lies above the
// double 0.001, and comparing the two refused a file that states the minimum exactly.
TEST(MachineConfigTest, AMinimumStatedInTheFileIsMet) {
    json m = ReadJson(kCrossedLines);
    m["lineWidth"] = 0.001;
    m["iconSize"] = 0.001;
    m["symbols"][0]["spriteAnimation"] = {"a.svg"};
    m["symbols"][0]["animatedFramesPerSecond"] = 0.001;
    const MachineConfigResult r = ParseMachineConfig(m.dump());
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->lineWidth, 0.001f);
    EXPECT_EQ(r.config->iconSize, 0.001f);
}

TEST(MachineConfigTest, UnreadableOrInvalidFiles) {
    const MachineConfigResult missing = LoadMachineConfig("/nonexistent/machine.json");
    EXPECT_FALSE(missing.config);
    EXPECT_EQ(missing.error, "/nonexistent/machine.json: cannot be read");

    const MachineConfigResult truncated = ParseMachineConfig("{\"symbols\": [");
    EXPECT_FALSE(truncated.config);
    EXPECT_EQ(truncated.error.rfind("not valid JSON", 0), 0u) << truncated.error;

    // Past a double: the library's range error, which once escaped and aborted the program.
    const MachineConfigResult overflow = ParseMachineConfig("{\"iconSize\": 1e400}");
    EXPECT_FALSE(overflow.config);
    EXPECT_EQ(overflow.error,
              "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'");

    for (const char* path : {"/tmp", "/dev/zero"}) {
        const MachineConfigResult device = LoadMachineConfig(path);
        EXPECT_FALSE(device.config);
        EXPECT_EQ(device.error, std::string(path) + ": is not a regular file");
    }
}

}  // namespace
}  // namespace slots

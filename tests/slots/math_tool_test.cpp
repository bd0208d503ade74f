#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "slots/machine_config.h"
#include "slots/par_sheet.h"
#include "slots/pay_rules.h"

namespace slots {
namespace {

using nlohmann::json;

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs corvantis-math with the given arguments and standard input.
class MathToolTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("corvantis_math_test_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    ToolRun Tool(const std::string& args, const std::string& input = "") {
        std::ofstream(dir_ / "in") << input;
        const std::string command = std::string("'") + CORVANTIS_MATH_BINARY + "' " + args +
                                    " < '" + (dir_ / "in").string() + "' > '" +
                                    (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() +
                                    "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir_ / "out"),
                ReadAll(dir_ / "err")};
    }

    std::filesystem::path dir_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(MathToolTest, EvalAgreesWithCalculatePayout) {
    const MachineConfig m = *LoadMachineConfig(DefaultMachinePath()).config;
    RandomGenerator rng(99);
    std::vector<json> requests;
    // Random faces over the pay symbols, the bonus symbol and a filler, with random blank stops.
    for (int i = 0; i < 300; ++i) {
        json face = json::array();
        json blank = json::array();
        for (int c = 0; c < kFaceCells; ++c) face.push_back(rng.Range(0, 11));
        for (int r = 0; r < kNumReels; ++r) blank.push_back(rng.Range(0, 3) == 0 ? 0.5 : 0.0);
        json req = {{"face", face}, {"blank", blank}};
        if (i % 3 == 1) req["lines"] = rng.Range(1, 6);
        if (i % 4 == 1) req["betIndex"] = rng.Range(0, 3);
        if (i % 5 == 1) req["double"] = true;
        requests.push_back(req);
    }
    std::string input;
    for (const json& r : requests) input += r.dump() + "\n";

    const ToolRun run = Tool("eval", input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(requests[i].dump());
        const json& req = requests[i];
        const auto face = req["face"].get<std::array<int, kFaceCells>>();
        const auto blank = req["blank"].get<std::array<float, kNumReels>>();
        const auto lineNumbers = m.LineNumbersOf(req.value("lines", 5));
        std::vector<LineResult> expected(lineNumbers.size());
        const PayoutOutcome outcome =
            CalculatePayout(m.pays,
                            {face, blank, lineNumbers, m.LineBet(req.value("betIndex", 0)),
                             req.value("double", false), m.BonusIconID()},
                            expected);
        const json got = json::parse(out[i]);
        ASSERT_EQ(got["lines"].size(), expected.size());
        for (size_t l = 0; l < expected.size(); ++l) {
            EXPECT_EQ(got["lines"][l]["winningValue"].get<float>(), expected[l].winningValue);
            EXPECT_EQ(got["lines"][l]["winner"].get<bool>(), expected[l].winner);
            EXPECT_EQ(got["lines"][l]["winningIconIDs"].get<std::vector<int>>(),
                      std::vector<int>(expected[l].winningIconIDs.begin(),
                                       expected[l].winningIconIDs.end()));
        }
        EXPECT_EQ(got["tempBonusState"].get<int>(), outcome.tempBonusState);
        EXPECT_EQ(got["longSpin"].get<bool>(), outcome.longSpin);
    }
}

TEST_F(MathToolTest, EvalAnswersBadLinesAndGoesOn) {
    const std::string good = R"({"face": [5,5,5,5,5,5,5,5,5], "blank": [0,0,0], "lines": 1})";
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"{not json", "not valid JSON"},
        {R"({"face": [1,2,3], "blank": [0,0,0]})", "face: expected 9 symbol IDs"},
        {R"({"face": [0,0,0,0,0,0,0,0,99], "blank": [0,0,0]})",
         "face[8]: expected a symbol ID from 0 to 27"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,1,0]})", "blank[1]: expected 0 or 0.5"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,0,0], "lines": 6})",
         "lines: expected an integer from 1 to 5"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,0,0], "betIndex": 3})",
         "betIndex: expected an integer from 0 to 2"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,0,0], "double": 1})",
         "double: expected true or false"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,0,0], "bet": 1})", "bet: unknown field"},
        {"", "not valid JSON"},
        // Past a double: the library's range error once aborted the tool.
        {"1e400", "not valid JSON"},
        {R"({"face": [0,0,0,0,0,0,0,0,0], "blank": [0,0,1e400]})", "not valid JSON"},
    };
    std::string input;
    for (const auto& [line, message] : bad) {
        input += line;
        input += "\n" + good + "\n";
    }
    const ToolRun run = Tool("eval", input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), 2 * bad.size());
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(json::parse(out[2 * i]), json({{"error", bad[i].second}})) << bad[i].first;
        EXPECT_EQ(json::parse(out[2 * i + 1])["lines"][0]["winningValue"].get<float>(), 30);
    }
}

TEST_F(MathToolTest, ParJsonMatchesTheLibrary) {
    const std::string machine = CORVANTIS_TEST_DATA "/machines/crossed_lines.json";
    const ToolRun run =
        Tool("par --machine '" + machine + "' --lines 2 --bet-index 1 --format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json got = json::parse(run.out);
    const ParSheet par = ComputeParSheet(*LoadMachineConfig(machine).config, 2, 1);
    EXPECT_EQ(got["lines"], 2);
    EXPECT_DOUBLE_EQ(got["baseReturn"].get<double>(), par.baseReturn);
    EXPECT_DOUBLE_EQ(got["hitFrequency"].get<double>(), par.hitFrequency);
    EXPECT_DOUBLE_EQ(got["paylines"][0]["expectedPay"].get<double>(), par.paylines[0].expectedPay);
    EXPECT_EQ(got["combinations"].size(), par.combinations.size());
}

// The same figures in all three forms: the CSV rows are the JSON's values under their pointers.
TEST_F(MathToolTest, ParFormatsCarryTheSameFigures) {
    const json got = json::parse(Tool("par --format json").out);
    const ParSheet par = ComputeParSheet(*LoadMachineConfig(DefaultMachinePath()).config, 5, 0);
    EXPECT_DOUBLE_EQ(got["winDeviation"].get<double>(), par.winDeviation);
    EXPECT_DOUBLE_EQ(got["volatilityIndex"].get<double>(), par.volatilityIndex);
    EXPECT_DOUBLE_EQ(got["largestWin"].get<double>(), par.largestWin);
    EXPECT_DOUBLE_EQ(got["spinsPerBonus"].get<double>(), par.spinsPerBonus);
    ASSERT_EQ(got["returnBands"].size(), 8u);
    EXPECT_EQ(got["returnBands"][7]["spins"], 100000);
    EXPECT_DOUBLE_EQ(got["returnBands"][7]["high"].get<double>(), par.returnBands[7].high);

    const std::vector<std::string> rows = Lines(Tool("par --format csv").out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "key,value");
    json flat = json::object();
    for (size_t i = 1; i < rows.size(); ++i) {
        const size_t comma = rows[i].find(',');
        ASSERT_NE(comma, std::string::npos) << rows[i];
        flat[rows[i].substr(0, comma)] = rows[i].substr(comma + 1);
    }
    const json expected = got.flatten();
    for (const auto& [key, value] : expected.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(flat.contains(key));
        const std::string text = flat[key].get<std::string>();
        if (value.is_number()) {
            EXPECT_DOUBLE_EQ(std::stod(text), value.get<double>());
        } else {
            EXPECT_EQ(text, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }

    const std::string text = Tool("par").out;
    EXPECT_NE(text.find("Volatility index"), std::string::npos) << text;
    EXPECT_NE(text.find("1.645 x sigma"), std::string::npos) << text;
    EXPECT_NE(text.find("100000"), std::string::npos) << text;
}

TEST_F(MathToolTest, ParTableNamesTheFigures) {
    const ToolRun run = Tool("par");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Base-game return"), std::string::npos);
    EXPECT_NE(run.out.find("three wilds with a x50"), std::string::npos);
}

TEST_F(MathToolTest, SimJsonReportsEachFigureBesideTheExactValue) {
    for (const char* draw : {"table", "game"}) {
        SCOPED_TRACE(draw);
        const std::string args =
            std::string("sim --spins 50000 --seed 3 --threads 2 --format json --draw ") + draw;
        const ToolRun run = Tool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json got = json::parse(run.out);
        EXPECT_EQ(got["spins"], 50000);
        EXPECT_EQ(got["draw"], draw);
        const double risk = 0.01 / (6 + kWinBuckets);
        EXPECT_NEAR(got["zBound"].get<double>(), 3.34, 0.01);
        EXPECT_NEAR(got["figureRisk"].get<double>(), risk, 1e-15);
        ASSERT_EQ(got["figures"].size(), 6u + kWinBuckets);
        EXPECT_EQ(got["figures"][4 + kWinBuckets]["name"], "anticipation");
        EXPECT_EQ(got["figures"][5 + kWinBuckets]["name"], "double-payout return");
        EXPECT_EQ(got["figures"][0]["name"], "return");
        for (const json& f : got["figures"]) {
            EXPECT_LE(f["low"].get<double>(), f["value"].get<double>()) << f.dump();
            EXPECT_GE(f["high"].get<double>(), f["value"].get<double>()) << f.dump();
            EXPECT_EQ(f["inside"].get<bool>(), f["p"].get<double>() >= got["figureRisk"])
                << f.dump();
        }
        const json again = json::parse(Tool(args).out);
        EXPECT_EQ(again["figures"], got["figures"]);
    }
}

TEST_F(MathToolTest, SimTableSaysHowTheFiguresAreJudged) {
    const ToolRun run = Tool("sim --spins 20000");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("table draw"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("99.9% interval"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("judged together (Bonferroni)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("exact binomial"), std::string::npos) << run.out;
}

// Each set on the shipped machine's lines and art: the written file loads as the game loads it,
// meets the targets, and differs from the original in its symbol table's classes and blank
// entries only.
TEST_F(MathToolTest, TuneWritesAMachineThatMeetsItsTargets) {
    struct Case {
        std::string args;
        double returnRate, hit;
        double bonus = 0;
        double volatility = 0;
        bool keepArt = false;
    };
    const std::vector<Case> cases = {
        {"--return 92 --hit 25", 0.92, 0.25},
        {"--return 90 --hit 22", 0.90, 0.22},
        {"--return 97 --hit 20", 0.97, 0.20},
        {"--return 92 --hit 21 --bonus 1/200000", 0.92, 0.21, 1.0 / 200000},
        {"--return 95 --hit 23 --volatility 12", 0.95, 0.23, 0, 12},
        {"--return 96 --hit 24 --keep-art", 0.96, 0.24, 0, 0, true},
    };
    const std::string original = ReadAll(DefaultMachinePath());
    json before = json::parse(original);
    const json symbols = before["symbols"];
    before.erase("symbols");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = (dir_ / "tuned.json").string();
        const ToolRun run = Tool("tune --machine '" + DefaultMachinePath() + "' " + c.args +
                                 " --out '" + out + "'");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Every target met after"), std::string::npos) << run.out;
        const MachineConfigResult tuned = LoadMachineConfig(out);
        ASSERT_TRUE(tuned.config) << tuned.error;
        const ParSheet par = ComputeParSheet(*tuned.config, 5, 0);
        EXPECT_NEAR(par.baseReturn, c.returnRate, 0.001);
        EXPECT_NEAR(par.hitFrequency, c.hit, 0.005);
        if (c.bonus > 0) {
            EXPECT_NEAR(par.bonusProbability, c.bonus, 0.1 * c.bonus);
        }
        if (c.volatility > 0) {
            EXPECT_NEAR(par.volatilityIndex, c.volatility, 0.1 * c.volatility);
        }
        // The printed figures are the sheet's.
        char hit[32];
        std::snprintf(hit, sizeof hit, "%.4f%%", 100 * par.hitFrequency);
        EXPECT_NE(run.out.find(hit), std::string::npos) << run.out;

        json after = json::parse(ReadAll(out));
        const json written = after["symbols"];
        after.erase("symbols");
        EXPECT_EQ(after, before);
        if (c.keepArt) {
            EXPECT_EQ(written.size(), symbols.size());
        }
        for (size_t i = 0; i < written.size(); ++i) {
            json entry = written[i];
            entry.erase("frequency");
            bool found = false;
            for (json s : symbols) {
                s.erase("frequency");
                found = found || s == entry;
            }
            EXPECT_TRUE(found) << entry.dump();
            if (i <= kFiftyWildStandInID || i + 1 == written.size() || c.keepArt) {
                json s = symbols[i < kFiftyWildStandInID + 1 || c.keepArt ? i : symbols.size() - 1];
                s.erase("frequency");
                EXPECT_EQ(entry, s) << i;
            }
        }
    }
}

TEST_F(MathToolTest, TuneRefusesTargetsNoTableMeets) {
    const std::string out = (dir_ / "tuned.json").string();
    const ToolRun run = Tool("tune --return 120 --hit 95 --out '" + out + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("tune cannot meet the hit rate target"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("No table meets every target"), std::string::npos) << run.out;
    // The nearest figures reached stand beside the targets.
    EXPECT_NE(run.out.find("95.0000%"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(MathToolTest, HelpPrintsUsageAndExitsZero) {
    for (const char* args : {"--help", "-h", "sim --help", "par --lines 2 -h"}) {
        SCOPED_TRACE(args);
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("usage: corvantis-math", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--draw table|game"), std::string::npos);
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST_F(MathToolTest, BadOptionsPrintUsageAndExitTwo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "missing command"},
        {"spin", "unknown command spin"},
        {"sim", "sim needs --spins N"},
        {"sim --spins lots", "--spins expects an integer of at least 1"},
        {"sim --spins 0", "--spins expects an integer of at least 1"},
        {"par --lines", "--lines needs a value"},
        {"par --lines 6", "--lines must be between 1 and 5"},
        {"par --bet-index 3", "--bet-index must be between 0 and 2"},
        {"par --threads 2", "unknown option --threads for par"},
        {"eval --format json", "unknown option --format for eval"},
        {"par --format xml", "--format expects text, json or csv"},
        {"sim --spins 10 --format csv", "--format expects text or json"},
        {"tune --return 95 --hit 25", "tune needs --return R, --hit H and --out FILE"},
        {"tune --return 0.95 --hit 25 --out x", "--return expects a percentage between 1 and 1000"},
        {"tune --return 95 --hit 100 --out x", "--hit expects a percentage above 0 and below 100"},
        {"tune --return 95 --hit 25 --bonus 5000 --out x", "--bonus expects 1/N"},
        {"tune --return 95 --hit 25 --volatility -1 --out x", "--volatility expects a number"},
        {"par --keep-art", "unknown option --keep-art for par"},
        {"sim --spins 10 --threads 0", "--threads expects an integer of at least 1"},
        {"sim --spins 10 --draw fast", "--draw expects table or game"},
        {"sim --spins 10 --draw", "--draw needs a value"},
        {"par --draw game", "unknown option --draw for par"},
        {"--version", "unknown command --version"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: corvantis-math"), std::string::npos);
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(MathToolTest, BrokenMachineFileIsReported) {
    std::ofstream(dir_ / "broken.json") << R"({"symbols": 3})";
    std::ofstream(dir_ / "overflow.json") << R"({"iconSize": 1e400})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {(dir_ / "broken.json").string(), "symbols: expected an array"},
        // Past a double: the library's range error once aborted the tool.
        {(dir_ / "overflow.json").string(), "number overflow parsing '1e400'"},
        {dir_.string(), "is not a regular file"},
    };
    for (const auto& [machine, message] : cases) {
        for (const char* command : {"par", "eval"}) {
            SCOPED_TRACE(std::string(command) + " " + machine);
            const ToolRun run = Tool(std::string(command) + " --machine '" + machine + "'");
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace slots

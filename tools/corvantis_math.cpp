// corvantis-math: the slot machine's numbers from the command line.
//   eval  evaluates faces read as JSON lines on stdin
//   par   the exact base-game figures (PAR sheet)
//   sim   a Monte Carlo run beside the exact figures, judged as one set
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/asset_folder.h"
#include "slots/eval_line.h"
#include "slots/machine_config.h"
#include "slots/par_sheet.h"
#include "slots/pay_rules.h"
#include "slots/simulation.h"
#include "slots/simulation_verdict.h"

namespace {
constexpr double kPercent = 100;

using nlohmann::json;
using namespace slots;

constexpr const char* kUsage =
    "usage: corvantis-math eval [--machine FILE]\n"
    "       corvantis-math par [--machine FILE] [--lines N] [--bet-index I] [--json]\n"
    "       corvantis-math sim --spins N [--seed S] [--threads T] [--draw table|game]\n"
    "                          [--lines L] [--bet-index I] [--machine FILE] [--json]\n"
    "       corvantis-math --help\n"
    "\n"
    "  eval   evaluates faces read as JSON lines on standard input, one answer line each\n"
    "  par    the exact base-game figures of the machine file (default: the shipped machine)\n"
    "  sim    a Monte Carlo run of N spins beside the exact figures; --draw game runs the\n"
    "         game's own strip draw and evaluation instead of the simulation's tables\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "corvantis-math: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

int Help() {
    std::fputs(kUsage, stdout);
    return 0;
}

struct Options {
    std::string machine;  // empty: the shipped machine
    std::optional<long long> lines, betIndex, spins, seed, threads;
    SimulationDraw draw = SimulationDraw::Table;
    bool json = false;
    bool help = false;
};

bool ParseInteger(const std::string& text, long long min, long long& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && out >= min;
}

// Returns an error text, empty on success.
std::string ParseOptions(const std::string& command, int argc, char** argv, Options& o) {
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (IsHelp(flag)) {
            o.help = true;
            return "";
        }
        std::optional<long long>* target = nullptr;
        long long min = 0;
        const bool report = command != "eval";
        if (report && flag == "--json") {
            o.json = true;
            continue;
        }
        if (flag == "--machine" || (command == "sim" && flag == "--draw")) {
            target = nullptr;  // takes a text, not a number
        } else if (report && flag == "--lines") {
            target = &o.lines, min = 1;
        } else if (report && flag == "--bet-index") {
            target = &o.betIndex;
        } else if (command == "sim" && flag == "--spins") {
            target = &o.spins, min = 1;
        } else if (command == "sim" && flag == "--seed") {
            target = &o.seed;
        } else if (command == "sim" && flag == "--threads") {
            target = &o.threads, min = 1;
        } else {
            std::string message = "unknown option " + flag;
            message += " for ";
            message += command;
            return message;
        }
        if (i + 1 >= argc) return flag + " needs a value";
        const std::string value = argv[++i];
        if (flag == "--draw") {
            if (value != "table" && value != "game") return "--draw expects table or game";
            o.draw = value == "game" ? SimulationDraw::Game : SimulationDraw::Table;
            continue;
        }
        if (!target) {
            o.machine = value;
            continue;
        }
        long long n = 0;
        if (!ParseInteger(value, min, n)) {
            return flag + " expects an integer of at least " + std::to_string(min);
        }
        *target = n;
    }
    if (command == "sim" && !o.spins) return "sim needs --spins N";
    if (o.threads && *o.threads > 256) return "--threads is at most 256";
    return "";
}

// Checks the line count and bet index against the machine; returns an error text.
std::string CheckPlay(const MachineConfig& m, const Options& o, int& lines, int& betIndex) {
    const auto paylines = static_cast<long long>(m.lineInfo.size());
    if (o.lines && *o.lines > paylines) {
        return "--lines must be between 1 and " + std::to_string(paylines);
    }
    if (o.betIndex && *o.betIndex >= m.maxBet) {
        return "--bet-index must be between 0 and " + std::to_string(m.maxBet - 1);
    }
    lines = static_cast<int>(o.lines.value_or(paylines));
    betIndex = static_cast<int>(o.betIndex.value_or(0));
    return "";
}

// ---- eval ----

int RunEval(const MachineConfig& m) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << EvaluateLine(m, line) << '\n' << std::flush;
    }
    return 0;
}

// ---- par ----

json ParJson(const MachineConfig& m, const ParSheet& par) {
    json reels = json::array();
    for (const ReelOdds& r : par.reels) {
        json symbols = json::array();
        for (size_t id = 0; id < r.symbol.size(); ++id) {
            if (r.symbol[id] > 0) {
                symbols.push_back(
                    {{"id", id}, {"name", m.iconInfo[id].name}, {"probability", r.symbol[id]}});
            }
        }
        reels.push_back({{"blankStop", r.blankStop}, {"symbols", symbols}});
    }
    json paylines = json::array();
    for (const PaylineOdds& p : par.paylines) {
        paylines.push_back({{"expectedPay", p.expectedPay}, {"payProbability", p.payProbability}});
    }
    json combos = json::array();
    for (const WinningCombination& c : par.combinations) {
        combos.push_back({{"rule", PayRuleName(c.rule)},
                          {"tripleWilds", c.tripleWilds},
                          {"fiftyWilds", c.fiftyWilds},
                          {"pays", c.pays},
                          {"probability", c.probability},
                          {"returnShare", c.returnShare}});
    }
    json buckets = json::object();
    for (int b = 0; b < kWinBuckets; ++b) {
        buckets[std::string(WinBucketName(b))] = par.winDistribution[b];
    }
    return {{"lines", par.lines},
            {"lineBet", par.lineBet},
            {"baseReturn", par.baseReturn},
            {"doublePayoutReturn", par.doublePayoutReturn},
            {"hitFrequency", par.hitFrequency},
            {"bonusProbability", par.bonusProbability},
            {"anticipationProbability", par.anticipationProbability},
            {"boostedBonusProbability", par.boostedBonusProbability},
            {"boostedAnticipationProbability", par.boostedAnticipationProbability},
            {"boostedReturn", par.boostedReturn},
            {"bigWinProbability", par.bigWinProbability},
            {"bigWinProbabilityDouble", par.bigWinProbabilityDouble},
            {"winDistribution", buckets},
            {"reels", reels},
            {"paylines", paylines},
            {"combinations", combos}};
}

double OneIn(double p) {
    return p > 0 ? 1 / p : 0;
}

void PrintPar(const MachineConfig& m, const ParSheet& par) {
    std::printf("Lines %d, line bet %g, total bet %g\n\n", par.lines, par.lineBet,
                static_cast<float>(par.lines) * par.lineBet);
    std::printf("Base-game return        %9.4f%%\n", kPercent * par.baseReturn);
    std::printf("  with double payout    %9.4f%%\n", kPercent * par.doublePayoutReturn);
    std::printf("  with the bonus boost  %9.4f%%\n", kPercent * par.boostedReturn);
    std::printf("Hit frequency           %9.4f%%  (1 in %.2f)\n", kPercent * par.hitFrequency,
                OneIn(par.hitFrequency));
    std::printf("Bonus trigger           %9.6f%%  (1 in %.0f)\n", kPercent * par.bonusProbability,
                OneIn(par.bonusProbability));
    std::printf("  with the bonus boost  %9.6f%%  (1 in %.0f)\n",
                kPercent * par.boostedBonusProbability, OneIn(par.boostedBonusProbability));
    std::printf("Bonus anticipation      %9.6f%%  (1 in %.0f)\n",
                kPercent * par.anticipationProbability, OneIn(par.anticipationProbability));
    std::printf("  with the bonus boost  %9.6f%%  (1 in %.0f)\n",
                kPercent * par.boostedAnticipationProbability,
                OneIn(par.boostedAnticipationProbability));
    std::printf("Big win (> %d line bets) %9.6f%%  (1 in %.0f)\n", kBigWinLineBets,
                kPercent * par.bigWinProbability, OneIn(par.bigWinProbability));
    std::printf("  with double payout    %9.6f%%  (1 in %.0f)\n",
                kPercent * par.bigWinProbabilityDouble, OneIn(par.bigWinProbabilityDouble));

    std::printf("\nTotal win of a spin (line bets)  probability\n");
    for (int b = 0; b < kWinBuckets; ++b) {
        std::printf("  %-30s %12.8f\n", std::string(WinBucketName(b)).c_str(),
                    par.winDistribution[b]);
    }

    std::printf("\nReel odds (per face cell)\n  %-4s %-16s", "ID", "symbol");
    for (int r = 0; r < kNumReels; ++r) std::printf("      reel %d", r + 1);
    std::printf("\n");
    for (size_t id = 0; id < m.iconInfo.size(); ++id) {
        double any = 0;
        for (const ReelOdds& r : par.reels) any += r.symbol[id];
        if (any == 0) continue;
        std::printf("  %-4zu %-16s", id, m.iconInfo[id].name.c_str());
        for (const ReelOdds& r : par.reels) std::printf("  %10.6f", r.symbol[id]);
        std::printf("\n");
    }
    std::printf("  %-21s", "blank stop");
    for (const ReelOdds& r : par.reels) std::printf("  %10.6f", r.blankStop);
    std::printf("\n\nPaylines  expected pay  pays with probability\n");
    for (size_t i = 0; i < par.paylines.size(); ++i) {
        std::printf("  %-7zu %12.6f  %12.6f\n", i + 1, par.paylines[i].expectedPay,
                    par.paylines[i].payProbability);
    }

    std::printf("\nWinning combinations (one line)\n");
    std::printf("  %-24s %3s %4s %8s %14s %12s %9s\n", "rule", "x3", "x50", "pays", "probability",
                "1 in", "share");
    for (const WinningCombination& c : par.combinations) {
        std::printf("  %-24s %3d %4d %8g %14.10f %12.1f %8.3f%%\n",
                    std::string(PayRuleName(c.rule)).c_str(), c.tripleWilds, c.fiftyWilds, c.pays,
                    c.probability, OneIn(c.probability), kPercent * c.returnShare);
    }
}

// ---- sim ----

double SpinsPerSecond(const SimulationResult& result) {
    return static_cast<double>(result.counts.spins) / result.seconds;
}

const char* DrawName(SimulationDraw draw) {
    return draw == SimulationDraw::Game ? "game" : "table";
}

void PrintSim(const SimulationResult& result, const Verdict& v) {
    std::printf("%llu spins, %d lines, line bet %g, %s draw: %.2f s, %.2f M spins/s\n\n",
                static_cast<unsigned long long>(result.counts.spins), result.lines, result.lineBet,
                DrawName(result.draw), result.seconds, SpinsPerSecond(result) / 1e6);
    char interval[32];
    std::snprintf(interval, sizeof interval, "%.1f%% interval", kPercent * (1 - v.risk));
    std::printf("  %-20s %12s %26s %12s %8s %9s  %s\n", "figure", "simulated", interval, "exact",
                "z", "p", "inside");
    for (const Figure& f : v.figures) {
        std::printf("  %-20s %12.8f [%12.8f, %12.8f] %12.8f %8.2f %9.2g  %s\n", f.name.c_str(),
                    f.estimate.value, f.estimate.low, f.estimate.high, f.exact, f.z, f.p,
                    f.inside ? "yes" : "NO");
    }
    std::printf(
        "\nThe %zu figures are judged together (Bonferroni): a figure is outside only when its\n"
        "two-sided tail p is below %.2g%%, so a healthy run marks any figure outside at most "
        "%.0f%%\n"
        "of the time. p is exact binomial for the proportions (a rare event such as the bonus is\n"
        "far from normal in a short run, whatever its z) and normal for the return (|z| > %.2f).\n"
        "%s\n",
        v.figures.size(), kPercent * v.risk, kPercent * (1 - kFamilyConfidence), v.zBound,
        v.AllInside() ? "Every figure is inside." : "Some figure is OUTSIDE.");
}

json SimJson(const SimulationResult& result, const Verdict& v) {
    json list = json::array();
    for (const Figure& f : v.figures) {
        list.push_back({{"name", f.name},
                        {"value", f.estimate.value},
                        {"low", f.estimate.low},
                        {"high", f.estimate.high},
                        {"exact", f.exact},
                        {"z", std::isfinite(f.z) ? json(f.z) : json(f.z > 0 ? "inf" : "-inf")},
                        {"p", f.p},
                        {"inside", f.inside}});
    }
    return {{"spins", result.counts.spins},
            {"lines", result.lines},
            {"lineBet", result.lineBet},
            {"draw", DrawName(result.draw)},
            {"seconds", result.seconds},
            {"spinsPerSecond", SpinsPerSecond(result)},
            {"familyConfidence", kFamilyConfidence},
            {"figureRisk", v.risk},
            {"zBound", v.zBound},
            {"allInside", v.AllInside()},
            {"figures", list}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("missing command");
    const std::string command = argv[1];
    if (IsHelp(command)) return Help();
    if (command != "eval" && command != "par" && command != "sim") {
        return Usage("unknown command " + command);
    }
    Options options;
    if (std::string e = ParseOptions(command, argc, argv, options); !e.empty()) return Usage(e);
    if (options.help) return Help();
    if (options.machine.empty()) {
        // The shipped machine is found as the game finds it, from this program's place.
        auto assets = AssetFolder::Locate({}, AssetFolder::RunningProgram(), kMachineAsset);
        if (auto* error = std::get_if<AssetFolder::LocateError>(&assets)) {
            std::fprintf(stderr, "corvantis-math: %s; --machine FILE names a machine file\n",
                         error->message.c_str());
            return 2;
        }
        AssetFolder::Set(std::get<std::filesystem::path>(assets));
        options.machine = DefaultMachinePath();
    }

    const MachineConfigResult loaded = LoadMachineConfig(options.machine);
    if (!loaded.config) {
        std::fprintf(stderr, "corvantis-math: %s\n", loaded.error.c_str());
        return 1;
    }
    const MachineConfig& machine = *loaded.config;
    if (command == "eval") return RunEval(machine);

    int lines = 0;
    int betIndex = 0;
    if (std::string e = CheckPlay(machine, options, lines, betIndex); !e.empty()) return Usage(e);
    const ParSheet par = ComputeParSheet(machine, lines, betIndex);
    if (command == "par") {
        if (options.json) {
            std::cout << ParJson(machine, par).dump(2) << '\n';
        } else {
            PrintPar(machine, par);
        }
        return 0;
    }

    SimulationOptions sim;
    sim.spins = static_cast<uint64_t>(*options.spins);
    sim.seed = static_cast<uint64_t>(options.seed.value_or(1));
    sim.threads = static_cast<int>(options.threads.value_or(1));
    sim.lines = lines;
    sim.betIndex = betIndex;
    sim.draw = options.draw;
    const SimulationResult result = RunSimulation(machine, sim, [](uint64_t done, uint64_t total) {
        std::fprintf(stderr, "sim: %llu of %llu spins (%.1f%%)\n",
                     static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                     100.0 * static_cast<double>(done) / static_cast<double>(total));
    });
    const Verdict verdict = CompareWithPar(result, par);
    if (options.json) {
        std::cout << SimJson(result, verdict).dump(2) << '\n';
    } else {
        PrintSim(result, verdict);
    }
    return 0;
}

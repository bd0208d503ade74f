// Runs the benchmarks as usual, then lists the figures that have an aim, each beside it. The
// benchmarks read the assets as the game does, from the folder found beside the program.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/asset_folder.h"
#include "slots/machine_config.h"

namespace {

struct Aim {
    const char* figure;
    const char* run;      // the benchmark's function, with "_median" for that aggregate
    const char* counter;  // nullptr: the real time per iteration, in ms
    double scale;         // from the counter's value to the unit
    const char* unit;
    bool atLeast;
    double aim;
    std::optional<double> floor = std::nullopt;  // the least that is still acceptable
    const char* before = nullptr;                // what the figure was before the last change
};

const std::vector<Aim>& Aims() {
    static const std::vector<Aim> aims = {
        // Before: three random numbers a spin, 75.9 on an idle machine; side by side on a loaded
        // one, 76.4 against one number a spin's 187.
        {"sim, one thread", "BM_SimulationSingleThread", "items_per_second", 1e-6, "M spins/s",
         true, 150, std::nullopt, "three numbers a spin, 75.9 (2.36 times slower side by side)"},
        {"sim, 1/2/8 threads agree", "BM_SimulationThreadCounts", "same_figures", 1, "(1: same)",
         true, 1},
        {"sim, 8 threads' efficiency", "BM_SimulationThreadCounts", "efficiency_8", 100, "%", true,
         90},
        {"par, shipped machine", "BM_ParSheet", nullptr, 1, "ms", false, 10},
        {"headless spin cycle", "BM_SpinCycle", "x_real_time", 1, "x real time", true, 1000},
        {"Brasswick frame, median", "BM_BrasswickFrame_median", nullptr, 1, "ms", false, 2},
        {"10-minute session, peak", "BM_TenMinuteSession", "peak_MB", 1, "MB", false, 80},
        // Art first drawn after the first minute (the big-win banner) is a one-time step.
        {"10-minute session, growth", "BM_TenMinuteSession", "growth_MB", 1, "MB", false, 2},
    };
    return aims;
}

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
    const double t = run.GetAdjustedRealTime();
    switch (run.time_unit) {
        case benchmark::kNanosecond:
            return t / 1e6;
        case benchmark::kMicrosecond:
            return t / 1e3;
        case benchmark::kMillisecond:
            return t;
        case benchmark::kSecond:
            return t * 1e3;
    }
    return t;
}

// The console table as usual, keeping what each run measured.
class AimReporter : public benchmark::ConsoleReporter {
  public:
    // Coloured only on a terminal, as the library's own reporter does.
    AimReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& aggregate = run.aggregate_name;
            runs_.insert_or_assign(
                run.run_name.function_name + (aggregate.empty() ? "" : "_" + aggregate), run);
        }
    }

    void PrintAims() const {
        std::printf("\nFigures beside their aims (README, Performance):\n");
        std::printf("%-28s %14s   %-22s %s\n", "figure", "measured", "aim", "");
        for (const Aim& a : Aims()) {
            char aim[64];
            std::snprintf(aim, sizeof aim, "%s %g %s", a.atLeast ? ">=" : "<=", a.aim, a.unit);
            const std::optional<double> value = Measured(a);
            if (!value) {
                std::printf("%-28s %14s   %-22s %s\n", a.figure, "not run", aim, "");
                continue;
            }
            auto meets = [&](double bound) {
                return a.atLeast ? *value >= bound : *value <= bound;
            };
            const char* verdict = meets(a.aim)                 ? "met"
                                  : a.floor && meets(*a.floor) ? "short of the aim, above the least"
                                                               : "MISSED";
            std::printf("%-28s %14.2f   %-22s %s%s%s\n", a.figure, *value, aim, verdict,
                        a.before ? "; before: " : "", a.before ? a.before : "");
        }
    }

  private:
    std::optional<double> Measured(const Aim& a) const {
        const auto run = runs_.find(a.run);
        if (run == runs_.end()) return std::nullopt;
        if (!a.counter) return Milliseconds(run->second);
        const auto counter = run->second.counters.find(a.counter);
        if (counter == run->second.counters.end()) return std::nullopt;
        return counter->second.value * a.scale;
    }

    std::map<std::string, Run> runs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto assets = AssetFolder::Locate({}, AssetFolder::RunningProgram(), slots::kMachineAsset);
    if (auto* error = std::get_if<AssetFolder::LocateError>(&assets)) {
        std::fprintf(stderr, "corvantis_bench: %s\n", error->message.c_str());
        return 1;
    }
    AssetFolder::Set(std::get<std::filesystem::path>(assets));
    AimReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintAims();
    benchmark::Shutdown();
    return 0;
}

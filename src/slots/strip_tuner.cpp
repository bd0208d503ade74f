#include "slots/strip_tuner.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/random.h"
#include "slots/par_sheet.h"
#include "slots/pay_rules.h"

namespace slots {
namespace {

// An entry's weight in twelfths of a MostCommon entry, by Frequency: 1 / (frequency + 1).
constexpr std::array<int, 4> kUnits = {12, 6, 4, 3};
constexpr int kClasses = static_cast<int>(kUnits.size());
constexpr int kMaxUnits = kUnits[0] * static_cast<int>(kMaxSymbols);
using UnitSet = std::bitset<kMaxUnits + 1>;

// IDs 0 to 8 and the bonus symbol: the entries whose class the search sets one by one.
constexpr int kPaySymbols = kFiftyWildStandInID + 1;
constexpr int kBonusVar = kPaySymbols;
using Classes = std::array<int, kPaySymbols + 1>;

// Restarts from seeded random tables once a descent is stuck, until some restarts in a row bring
// nothing nearer or the evaluations run out.
constexpr uint64_t kRestartSeed = 28;
constexpr int kFruitlessRestarts = 3;
constexpr long long kMaxEvaluations = 60'000;

double Score(const std::vector<TargetGap>& gaps) {
    double s = 0;
    for (const TargetGap& g : gaps) s += g.gap * g.gap;
    return s;
}

bool Met(const std::vector<TargetGap>& gaps) {
    return std::all_of(gaps.begin(), gaps.end(),
                       [](const TargetGap& g) { return std::abs(g.gap) <= 1; });
}

class Search {
  public:
    Search(const MachineConfig& m, const TuneTargets& targets, const TuneOptions& options,
           const TuneProgress& progress)
        : machine_(m),
          targets_(targets),
          options_(options),
          progress_(progress),
          lines_(m.LineNumbersOf(static_cast<int>(m.lineInfo.size()))),
          bonus_(m.BonusIconID()),
          last_(static_cast<int>(m.iconInfo.size()) - 1),
          start_(std::chrono::steady_clock::now()),
          lastReport_(start_) {
        for (int e = 0; e < last_; ++e) {
            if (e > kFiftyWildStandInID && e != bonus_) fillers_.push_back(e);
        }
        BuildFillerUnits();
    }

    TuneResult Run() {
        Classes c;
        for (int v = 0; v < kPaySymbols; ++v)
            c[v] = static_cast<int>(machine_.iconInfo[v].frequency);
        c[kBonusVar] = static_cast<int>(machine_.iconInfo[bonus_].frequency);
        RandomGenerator rng(kRestartSeed);
        for (int fruitless = 0;
             !best_.met && fruitless < kFruitlessRestarts && evaluations_ < kMaxEvaluations;) {
            const double before = best_.score;
            Descend(c);
            fruitless = best_.score < before ? 0 : fruitless + 1;
            for (int v = 0; v < Vars(); ++v) c[v] = rng.Range(0, kClasses);
        }
        result_.evaluations = evaluations_;
        return result_;
    }

  private:
    struct Point {
        Classes classes{};
        TunedTable table;
        TuneFigures figures;
        double score = HUGE_VAL;
        bool met = false;
    };

    // The bonus symbol's class moves only when its rate is a target.
    int Vars() const { return targets_.bonusProbability ? kPaySymbols + 1 : kPaySymbols; }

    int FixedUnits(const Classes& c) const {
        int units = 0;
        for (int k : c) units += kUnits[k];
        return units;
    }

    // Which filler weights (sums of kUnits over the blank entries) some count of entries makes:
    // with --keep-art only the machine's own count.
    void BuildFillerUnits() {
        const int own = static_cast<int>(fillers_.size());
        const int most = options_.keepArt ? own : static_cast<int>(kMaxSymbols) - kPaySymbols - 2;
        reach_.assign(most + 1, UnitSet());
        reach_[0][0] = true;
        for (int k = 1; k <= most; ++k) {
            for (int u : kUnits) reach_[k] |= reach_[k - 1] << u;
        }
        UnitSet any;
        if (options_.keepArt) {
            any = reach_[own];
        } else {
            for (const UnitSet& r : reach_) any |= r;
        }
        for (int f = 0; f <= kMaxUnits; ++f) {
            if (any[f]) fillerUnits_.push_back(f);
        }
    }

    // The entry count for `units` of fillers closest to the machine's own, then the entries'
    // classes, largest first.
    std::array<int, kClasses> FillerClasses(int units) const {
        const int own = static_cast<int>(fillers_.size());
        int count = -1;
        for (int d = 0; count < 0; ++d) {
            if (own - d >= 0 && own - d < static_cast<int>(reach_.size()) &&
                reach_[own - d][units]) {
                count = own - d;
            } else if (own + d < static_cast<int>(reach_.size()) && reach_[own + d][units]) {
                count = own + d;
            }
        }
        std::array<int, kClasses> need{};
        for (int k = count; k > 0; --k) {
            for (int cls = 0; cls < kClasses; ++cls) {
                if (units >= kUnits[cls] && reach_[k - 1][units - kUnits[cls]]) {
                    ++need[cls];
                    units -= kUnits[cls];
                    break;
                }
            }
        }
        return need;
    }

    // The symbol table: blank entries keep their class where they can, extra ones are dropped
    // from the end, new ones copy the last blank entry and stand before the last entry.
    TunedTable Table(const Classes& c, int units) const {
        std::array<int, kClasses> need = FillerClasses(units);
        int count = 0;
        for (int n : need) count += n;
        std::vector<int> slots = fillers_;
        std::vector<int> cls(slots.size());
        std::vector<bool> kept(slots.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            cls[i] = static_cast<int>(machine_.iconInfo[slots[i]].frequency);
            kept[i] = need[cls[i]] > 0;
            if (kept[i]) --need[cls[i]];
        }
        for (int drop = static_cast<int>(slots.size()) - count; drop > 0; --drop) {
            size_t at = slots.size() - 1;
            for (size_t i = slots.size(); i-- > 0;) {
                if (!kept[i]) {
                    at = i;
                    break;
                }
            }
            if (kept[at]) ++need[cls[at]];
            slots.erase(slots.begin() + static_cast<long>(at));
            cls.erase(cls.begin() + static_cast<long>(at));
            kept.erase(kept.begin() + static_cast<long>(at));
        }
        auto take = [&need] {
            int k = 0;
            while (need[k] == 0) ++k;
            --need[k];
            return k;
        };
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!kept[i]) cls[i] = take();
        }
        const int copy = fillers_.empty() ? last_ : fillers_.back();

        TunedTable t;
        auto add = [&t](int entry, int k) {
            t.sourceEntry.push_back(entry);
            t.frequencies.push_back(static_cast<Frequency>(k));
        };
        size_t next = 0;
        for (int e = 0; e < last_; ++e) {
            if (e < kPaySymbols) {
                add(e, c[e]);
            } else if (e == bonus_) {
                add(e, c[kBonusVar]);
            } else if (next < slots.size() && slots[next] == e) {
                add(e, cls[next++]);
            }
        }
        while (need[0] + need[1] + need[2] + need[3] > 0) add(copy, take());
        add(last_, static_cast<int>(machine_.iconInfo[last_].frequency));
        return t;
    }

    int BonusEntry(const TunedTable& t) const {
        return static_cast<int>(std::find(t.sourceEntry.begin(), t.sourceEntry.end(), bonus_) -
                                t.sourceEntry.begin());
    }

    Point Evaluate(const Classes& c, int units) {
        Point p;
        p.classes = c;
        p.table = Table(c, units);
        p.figures =
            ComputeTuneFigures(machine_.pays, p.table.frequencies, lines_, BonusEntry(p.table));
        const std::vector<TargetGap> gaps = TargetGaps(p.figures, targets_);
        p.score = Score(gaps);
        p.met = Met(gaps);
        ++evaluations_;
        if (p.score < best_.score) {
            best_ = p;
            result_.met = p.met;
            result_.table = p.table;
            result_.figures = p.figures;
        }
        Report();
        return p;
    }

    void Report() {
        if (!progress_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport_ < std::chrono::seconds(1)) return;
        lastReport_ = now;
        progress_(evaluations_);
    }

    // The return of a table from its weights in units, for choosing the filler weight: it falls
    // as the fillers grow.
    double ApproxReturn(const Classes& c, int units) const {
        const double total = FixedUnits(c) + units;
        const double b = BlankStopProbability();
        std::array<std::array<double, kPayClasses>, kNumReels> odds{};
        for (int r = 0; r < kNumReels; ++r) {
            double pays = 0;
            for (int id = 0; id <= kFiftyWildID; ++id) {
                // The fifty-times wild shows as the stand-in on the first two reels.
                if (id == kFiftyWildID && r < 2) continue;
                odds[r][id] = (1 - b) * kUnits[c[id]] / total;
                pays += odds[r][id];
            }
            odds[r][kNoPayClass] = 1 - pays;
        }
        double ret = 0;
        for (int x = 0; x < kPayClasses; ++x) {
            for (int y = 0; y < kPayClasses; ++y) {
                for (int z = 0; z < kPayClasses; ++z) {
                    ret += odds[0][x] * odds[1][y] * odds[2][z] * machine_.pays.Units(x, y, z);
                }
            }
        }
        return ret;
    }

    // The classes with the filler weight that brings the return nearest its target: of the two
    // weights around the crossing, the one whose exact figures score better.
    Point Project(const Classes& c) {
        size_t lo = 0;
        size_t hi = fillerUnits_.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            (ApproxReturn(c, fillerUnits_[mid]) > targets_.returnRate ? lo = mid + 1 : hi = mid);
        }
        Point best;
        for (size_t i = lo == 0 ? 0 : lo - 1; i <= lo && i < fillerUnits_.size(); ++i) {
            Point p = Evaluate(c, fillerUnits_[i]);
            if (p.score < best.score) best = std::move(p);
        }
        return best;
    }

    // Moves `here` to the first table with one class changed that scores better.
    bool TrySingles(Point& here) {
        for (int v = 0; v < Vars(); ++v) {
            for (int k = 0; k < kClasses; ++k) {
                if (k == here.classes[v]) continue;
                Classes c = here.classes;
                c[v] = k;
                if (TryMove(here, c)) return true;
            }
        }
        return false;
    }

    // The same with two classes changed.
    bool TryPairs(Point& here) {
        for (int v = 0; v < Vars(); ++v) {
            for (int w = v + 1; w < Vars(); ++w) {
                for (int k = 0; k < kClasses * kClasses; ++k) {
                    Classes c = here.classes;
                    c[v] = k / kClasses;
                    c[w] = k % kClasses;
                    if (c[v] != here.classes[v] && c[w] != here.classes[w] && TryMove(here, c)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    bool TryMove(Point& here, const Classes& c) {
        Point p = Project(c);
        if (p.score >= here.score) return false;
        here = std::move(p);
        return true;
    }

    // First-improvement descent over one class change, then over two.
    void Descend(const Classes& start) {
        Point here = Project(start);
        while (!here.met && evaluations_ < kMaxEvaluations) {
            if (!TrySingles(here) && !TryPairs(here)) return;
        }
    }

    const MachineConfig& machine_;
    TuneTargets targets_;
    TuneOptions options_;
    const TuneProgress& progress_;
    std::vector<LineCells> lines_;
    int bonus_;
    int last_;
    std::vector<int> fillers_;
    std::vector<UnitSet> reach_;    // [count]: filler weights that many entries make
    std::vector<int> fillerUnits_;  // every weight some allowed count makes, rising
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastReport_;
    long long evaluations_ = 0;
    Point best_;
    TuneResult result_;
};

}  // namespace

std::vector<TargetGap> TargetGaps(const TuneFigures& f, const TuneTargets& t) {
    std::vector<TargetGap> gaps = {
        {"return", (f.returnRate - t.returnRate) / kReturnTolerance},
        {"hit rate", (f.hitFrequency - t.hitFrequency) / kHitTolerance},
    };
    if (t.bonusProbability) {
        gaps.push_back({"bonus", (f.bonusProbability - *t.bonusProbability) /
                                     (kBonusTolerance * *t.bonusProbability)});
    }
    if (t.volatilityIndex) {
        gaps.push_back({"volatility", (f.volatilityIndex - *t.volatilityIndex) /
                                          (kVolatilityTolerance * *t.volatilityIndex)});
    }
    return gaps;
}

TuneResult TuneMachine(const MachineConfig& machine, const TuneTargets& targets,
                       const TuneOptions& options, const TuneProgress& progress) {
    return Search(machine, targets, options, progress).Run();
}

std::string TunedMachineText(const std::string& machineText, const TunedTable& table) {
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(machineText);
    const nlohmann::ordered_json symbols = root["symbols"];
    nlohmann::ordered_json tuned = nlohmann::ordered_json::array();
    for (size_t i = 0; i < table.sourceEntry.size(); ++i) {
        nlohmann::ordered_json entry = symbols[static_cast<size_t>(table.sourceEntry[i])];
        entry["frequency"] = kFrequencyNames[static_cast<size_t>(table.frequencies[i])];
        tuned.push_back(std::move(entry));
    }
    root["symbols"] = std::move(tuned);
    return root.dump(2) + "\n";
}

}  // namespace slots

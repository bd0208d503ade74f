#include "slots/par_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace slots {
namespace {

// Totals are tracked in line bets up to this cap; the big-win test needs nothing beyond it.
constexpr int kCap = kBigWinLineBets + 1;

constexpr double kFloatOutcomes = (1u << 24) + 1.0;

using Distribution = std::array<double, kCap + 1>;
using ClassOdds = std::array<double, kPayClasses>;
// The pay rules' line pays by class, copied out for the enumeration's inner loop.
using ClassPays = std::array<std::array<std::array<int, kPayClasses>, kPayClasses>, kPayClasses>;

// Normalises the weights of one reel so that they sum to 1; at least one weight must be positive,
// because each is divided by their total. The blank stop is kept apart and not multiplied in.
ReelOdds ReelDistribution(const std::vector<Frequency>& frequencies, int reel) {
    ReelOdds odds;
    const std::vector<uint64_t> weights = CellWeights(frequencies, reel);
    double total = 0;
    for (uint64_t w : weights) total += static_cast<double>(w);
    for (uint64_t w : weights) odds.symbol.push_back(static_cast<double>(w) / total);
    odds.blankStop = BlankStopProbability();
    return odds;
}

ClassOdds ClassDistribution(const ReelOdds& reel) {
    ClassOdds c{};
    for (size_t id = 0; id < reel.symbol.size(); ++id) {
        // Passing false leaves blank stops out, as callers add them later. IDs from 8 up have no
        // pay role and pile up in kNoPayClass.
        c[PayClass(static_cast<int>(id), false)] += reel.symbol[id];
    }
    return c;
}

ClassPays CopyClassPays(const PayTable& table) {
    ClassPays t{};
    for (int a = 0; a < kPayClasses; ++a)
        for (int b = 0; b < kPayClasses; ++b)
            for (int c = 0; c < kPayClasses; ++c) t[a][b][c] = table.Units(a, b, c);
    return t;
}

// Distribution of the sum of two independent totals. Whatever passes the cap is collected in the
// last entry: 25 and 30 land in 40. That loses nothing below the cap, since pays are never
// negative.
Distribution Convolve(const Distribution& x, const Distribution& y) {
    Distribution out{};
    for (int i = 0; i <= kCap; ++i) {
        if (x[i] == 0) continue;
        for (int j = 0; j <= kCap; ++j) out[std::min(i + j, kCap)] += x[i] * y[j];
    }
    return out;
}

// Lines that share a face cell are dependent; lines in different groups are not (once the blank
// stops are fixed), so each group is enumerated over its own cells only.
struct CellGroup {
    std::vector<int> cells;                 // face indices
    std::vector<std::array<int, 3>> lines;  // per line, positions in `cells`
};

// Union-find over the face cells. Lines {1,4,7} and {0,3,6} alone give two groups; adding {0,4,8}
// shares a cell with both and merges them into one group of seven cells.
std::vector<CellGroup> GroupLines(const std::vector<LineCells>& lineNumbers) {
    std::array<int, kFaceCells> parent;
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (const LineCells& line : lineNumbers) {
        parent[find(line[1])] = find(line[0]);
        parent[find(line[2])] = find(line[0]);
    }
    std::map<int, CellGroup> byRoot;
    std::array<bool, kFaceCells> used{};
    for (const LineCells& line : lineNumbers)
        for (int cell : line) used[cell] = true;
    // Cells no line crosses are left out, or they would form groups without lines. Ascending order
    // fixes the position each cell has in its group.
    for (int cell = 0; cell < kFaceCells; ++cell) {
        if (used[cell]) byRoot[find(cell)].cells.push_back(cell);
    }
    for (const LineCells& line : lineNumbers) {
        CellGroup& g = byRoot[find(line[0])];
        std::array<int, 3> local;
        for (int j = 0; j < 3; ++j) {
            // All cells of a line have the same root, so the search succeeds once the loop above
            // has filled the groups.
            local[j] = static_cast<int>(std::find(g.cells.begin(), g.cells.end(), line[j]) -
                                        g.cells.begin());
        }
        g.lines.push_back(local);
    }
    std::vector<CellGroup> groups;
    groups.reserve(byRoot.size());
    for (auto& [root, g] : byRoot) groups.push_back(std::move(g));
    return groups;
}

// The classes a cell can take and their odds, as parallel vectors.
struct Support {
    std::vector<int> classes;
    std::vector<double> odds;
};

// What the enumeration of some cells yields: the capped distribution of their lines' total, its
// uncapped first two moments, and the largest total with its probability (all in line bets).
struct Spread {
    Distribution dist{};
    double mean = 0;
    double square = 0;  // mean of the total squared
    int largest = 0;
    double largestOdds = 0;
};

// Enumerates the group's cells of the first reels; every line crosses the last reel in one cell
// of its own row, and those cells are independent of each other, so for each assignment of the
// first reels the last reel's cells add their own small distributions by convolution instead of
// being enumerated too (nine lines over nine cells: 9^6 steps, not 9^9).
class GroupEnumerator {
  public:
    GroupEnumerator(const CellGroup& group, const std::vector<Support>& supports,
                    const ClassPays& pays)
        : group_(group), supports_(supports), pays_(pays), classes_(group.cells.size()) {
        // The cells are in face order, reel by reel: the last reel's come last.
        lastReel_ = group.cells.size();
        while (lastReel_ > 0 && group.cells[lastReel_ - 1] / kRowsPerReel == kNumReels - 1) {
            --lastReel_;
        }
    }

    Spread Run() {
        spread_ = {};
        Visit(0, 1.0);
        return spread_;
    }

  private:
    void Visit(size_t depth, double odds) {
        if (depth == lastReel_) {
            AddLastReel(odds);
            return;
        }
        const Support& s = supports_[depth];
        for (size_t k = 0; k < s.classes.size(); ++k) {
            classes_[depth] = s.classes[k];
            Visit(depth + 1, odds * s.odds[k]);
        }
    }

    // The last reel's cells, given the first reels' classes: each adds its own pay, independent
    // of the others, so their distributions convolve, their means and variances add, and the
    // largest total is the sum of the largest pays.
    void AddLastReel(double odds) {
        Distribution spin{};
        spin[0] = 1;
        int reach = 0;  // the highest total spin can hold so far
        double mean = 0;
        double variance = 0;
        int largest = 0;
        double largestOdds = 1;
        for (size_t cell = lastReel_; cell < classes_.size(); ++cell) {
            const Support& s = supports_[cell];
            Distribution next{};
            double cellMean = 0;
            double cellSquare = 0;
            int cellLargest = -1;
            double cellLargestOdds = 0;
            for (size_t k = 0; k < s.classes.size(); ++k) {
                int pay = 0;
                for (const auto& l : group_.lines) {
                    if (static_cast<size_t>(l[2]) == cell) {
                        pay += pays_[classes_[l[0]]][classes_[l[1]]][s.classes[k]];
                    }
                }
                for (int i = 0; i <= reach; ++i) {
                    next[std::min(i + pay, kCap)] += spin[i] * s.odds[k];
                }
                cellMean += s.odds[k] * pay;
                cellSquare += s.odds[k] * pay * pay;
                if (pay > cellLargest) {
                    cellLargest = pay;
                    cellLargestOdds = 0;
                }
                if (pay == cellLargest) cellLargestOdds += s.odds[k];
            }
            spin = next;
            reach = kCap;
            while (reach > 0 && spin[reach] == 0) --reach;
            mean += cellMean;
            variance += cellSquare - cellMean * cellMean;
            largest += cellLargest;
            largestOdds *= cellLargestOdds;
        }
        for (int i = 0; i <= kCap; ++i) spread_.dist[i] += odds * spin[i];
        spread_.mean += odds * mean;
        spread_.square += odds * (variance + mean * mean);
        if (largest > spread_.largest) {
            spread_.largest = largest;
            spread_.largestOdds = 0;
        }
        if (largest == spread_.largest) spread_.largestOdds += odds * largestOdds;
    }

    const CellGroup& group_;
    const std::vector<Support>& supports_;
    const ClassPays& pays_;
    std::vector<int> classes_;
    size_t lastReel_ = 0;
    Spread spread_;
};

// Groups are independent once the blank stops are fixed: their totals add.
Spread AddIndependent(const Spread& x, const Spread& y) {
    Spread out;
    out.dist = Convolve(x.dist, y.dist);
    out.mean = x.mean + y.mean;
    out.square = x.square + y.square + 2 * x.mean * y.mean;
    out.largest = x.largest + y.largest;
    out.largestOdds = x.largestOdds * y.largestOdds;
    return out;
}

// The spin's total over all active lines, mixed over the reels' blank stops.
Spread TotalSpread(const std::vector<LineCells>& lineNumbers,
                   const std::array<ClassOdds, kNumReels>& classOdds, double blankStop,
                   const ClassPays& pays) {
    const std::vector<CellGroup> groups = GroupLines(lineNumbers);
    Spread total;
    for (int blankMask = 0; blankMask < (1 << kNumReels); ++blankMask) {
        double maskOdds = 1;
        for (int r = 0; r < kNumReels; ++r) {
            maskOdds *= (blankMask >> r & 1) ? blankStop : 1 - blankStop;
        }
        Spread spin;
        spin.dist[0] = 1;
        spin.largestOdds = 1;
        for (const CellGroup& g : groups) {
            std::vector<Support> supports;
            for (int cell : g.cells) {
                const int reel = cell / kRowsPerReel;
                Support s;
                if (blankMask >> reel & 1) {
                    s.classes = {kNoPayClass};
                    s.odds = {1.0};
                } else {
                    for (int k = 0; k < kPayClasses; ++k) {
                        if (classOdds[reel][k] == 0) continue;
                        s.classes.push_back(k);
                        s.odds.push_back(classOdds[reel][k]);
                    }
                }
                supports.push_back(std::move(s));
            }
            spin = AddIndependent(spin, GroupEnumerator(g, supports, pays).Run());
        }
        for (int i = 0; i <= kCap; ++i) total.dist[i] += maskOdds * spin.dist[i];
        total.mean += maskOdds * spin.mean;
        total.square += maskOdds * spin.square;
        if (spin.largest > total.largest) {
            total.largest = spin.largest;
            total.largestOdds = 0;
        }
        if (spin.largest == total.largest) total.largestOdds += maskOdds * spin.largestOdds;
    }
    return total;
}

}  // namespace

// The labels repeat the limits in WinBucket and kBigWinLineBets as text, so they have to change
// together. The bucket must lie in 0 to 5.
std::string_view WinBucketName(int bucket) {
    constexpr std::array<std::string_view, kWinBuckets> names = {"0",     "1-4",   "5-9",
                                                                 "10-19", "20-39", "40+"};
    return names[bucket];
}

std::vector<ReturnBand> ReturnBands(double mean, double deviation) {
    std::vector<ReturnBand> bands;
    for (long long spins : kBandSpins) {
        for (size_t c = 0; c < kBandConfidences.size(); ++c) {
            const double half = kBandZ[c] * deviation / std::sqrt(static_cast<double>(spins));
            bands.push_back({spins, kBandConfidences[c], std::max(0.0, mean - half), mean + half});
        }
    }
    return bands;
}

double BlankStopProbability() {
    return BlankStopSteps() / kFloatOutcomes;
}

ParSheet ComputeParSheet(const MachineConfig& machine, int lines, int betIndex) {
    ParSheet par;
    par.lines = lines;
    par.lineBet = machine.LineBet(betIndex);
    const std::vector<Frequency> frequencies = machine.Frequencies();
    const std::vector<LineCells> lineNumbers = machine.LineNumbersOf(lines);
    const int bonus = machine.BonusIconID();

    std::array<ClassOdds, kNumReels> classOdds;
    std::array<ClassOdds, kNumReels> lineOdds;  // blank stops folded in
    for (int r = 0; r < kNumReels; ++r) {
        par.reels[r] = ReelDistribution(frequencies, r);
        classOdds[r] = ClassDistribution(par.reels[r]);
        const double b = par.reels[r].blankStop;
        for (int k = 0; k < kPayClasses; ++k) lineOdds[r][k] = (1 - b) * classOdds[r][k];
        lineOdds[r][kNoPayClass] += b;
    }

    // One line: its three cells lie on different reels, so they are independent.
    const ClassPays pays = CopyClassPays(machine.pays);
    double expectedUnits = 0;
    double payProbability = 0;
    std::map<std::tuple<int, int, int>, WinningCombination> combos;
    for (int a = 0; a < kPayClasses; ++a) {
        for (int b = 0; b < kPayClasses; ++b) {
            for (int c = 0; c < kPayClasses; ++c) {
                const double p = lineOdds[0][a] * lineOdds[1][b] * lineOdds[2][c];
                const LineEvaluation e = machine.pays.Evaluate(ClassCells(a, b, c));
                if (p == 0 || e.units == 0) continue;
                expectedUnits += p * e.units;
                payProbability += p;
                WinningCombination& w =
                    combos[{static_cast<int>(e.rule), e.tripleWilds, e.fiftyWilds}];
                w.rule = e.rule;
                w.tripleWilds = e.tripleWilds;
                w.fiftyWilds = e.fiftyWilds;
                w.pays = e.units * static_cast<double>(par.lineBet);
                w.probability += p;
            }
        }
    }
    for (auto& [key, w] : combos) {
        w.returnShare = w.probability * w.pays / (expectedUnits * par.lineBet);
        par.combinations.push_back(w);
    }
    std::sort(par.combinations.begin(), par.combinations.end(),
              [](const WinningCombination& x, const WinningCombination& y) {
                  return x.pays != y.pays ? x.pays > y.pays : x.rule < y.rule;
              });

    par.paylines.assign(lineNumbers.size(),
                        PaylineOdds{expectedUnits * par.lineBet, payProbability});
    par.baseReturn = expectedUnits;
    par.doublePayoutReturn = 2 * expectedUnits;

    const Spread spin = TotalSpread(lineNumbers, classOdds, par.reels[0].blankStop, pays);
    const Distribution& total = spin.dist;
    par.hitFrequency = 1 - total[0];
    for (int units = 0; units <= kCap; ++units) {
        par.winDistribution[WinBucket(units)] += total[units];
        if (units > kBigWinLineBets) par.bigWinProbability += total[units];
        if (2 * units > kBigWinLineBets) par.bigWinProbabilityDouble += total[units];
    }
    // In total bets: a spin's total in line bets over the lines played.
    if (!lineNumbers.empty()) {
        const double variance = std::max(0.0, spin.square - spin.mean * spin.mean);
        par.winDeviation = std::sqrt(variance) / static_cast<double>(lineNumbers.size());
    }
    par.volatilityIndex = kVolatilityZ * par.winDeviation;
    par.returnBands = ReturnBands(par.baseReturn, par.winDeviation);
    par.largestWin = spin.largest * static_cast<double>(par.lineBet);
    par.largestWinProbability = spin.largestOdds;

    auto bonusOnReel = [bonus](const ReelOdds& reel) {
        return (1 - reel.blankStop) * reel.symbol[bonus];
    };
    par.anticipationProbability =
        lineNumbers.empty() ? 0 : bonusOnReel(par.reels[0]) * bonusOnReel(par.reels[1]);
    par.bonusProbability = par.anticipationProbability * bonusOnReel(par.reels[2]);

    std::vector<Frequency> boosted = frequencies;
    if (bonus >= 0 && bonus < static_cast<int>(boosted.size())) {
        boosted[bonus] = Frequency::MostCommon;
    }
    std::array<ClassOdds, kNumReels> boostedLineOdds;
    std::array<ReelOdds, kNumReels> boostedReels;
    for (int r = 0; r < kNumReels; ++r) {
        boostedReels[r] = ReelDistribution(boosted, r);
        const ClassOdds c = ClassDistribution(boostedReels[r]);
        const double b = boostedReels[r].blankStop;
        for (int k = 0; k < kPayClasses; ++k) boostedLineOdds[r][k] = (1 - b) * c[k];
        boostedLineOdds[r][kNoPayClass] += b;
    }
    for (int a = 0; a < kPayClasses; ++a)
        for (int b = 0; b < kPayClasses; ++b)
            for (int c = 0; c < kPayClasses; ++c)
                par.boostedReturn += boostedLineOdds[0][a] * boostedLineOdds[1][b] *
                                     boostedLineOdds[2][c] * pays[a][b][c];
    par.boostedAnticipationProbability =
        lineNumbers.empty() ? 0 : bonusOnReel(boostedReels[0]) * bonusOnReel(boostedReels[1]);
    par.boostedBonusProbability = par.boostedAnticipationProbability * bonusOnReel(boostedReels[2]);
    auto meanSpins = [](double p) { return p > 0 ? 1 / p : 0; };
    par.spinsPerBonus = meanSpins(par.bonusProbability);
    par.boostedSpinsPerBonus = meanSpins(par.boostedBonusProbability);
    return par;
}

}  // namespace slots

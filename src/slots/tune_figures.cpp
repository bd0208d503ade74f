#include "slots/tune_figures.h"

#include <algorithm>
#include <cmath>

#include "slots/par_sheet.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

enum HitClassID { kHitCherry, kHitBar, kHitSeven, kHitNothing };

using ClassOdds = std::array<double, kPayClasses>;
using HitOdds = std::array<double, kHitClasses>;

// Blank-stop patterns: bit r set when reel r rests on a blank.
constexpr int kBlankPatterns = 1 << kNumReels;

double PatternOdds(int pattern, double blankStop) {
    double odds = 1;
    for (int r = 0; r < kNumReels; ++r) odds *= (pattern >> r & 1) ? blankStop : 1 - blankStop;
    return odds;
}

// Over the lines, the ordered pairs (i, j) by the set of reels on which they cross the same cell.
std::array<double, kBlankPatterns> PairsBySharedReels(std::span<const LineCells> lines) {
    std::array<double, kBlankPatterns> pairs{};
    for (const LineCells& a : lines) {
        for (const LineCells& b : lines) {
            int shared = 0;
            for (int r = 0; r < kNumReels; ++r) shared |= (a[r] == b[r]) << r;
            ++pairs[shared];
        }
    }
    return pairs;
}

// One line's mean pay, and E[L_i L_j] for two lines sharing the reels of `shared`, for every
// `shared`: given the shared cells the two lines' other cells are independent and alike, so it is
// the mean over the shared cells of the square of one line's conditional mean pay.
struct LineMoments {
    double mean = 0;
    std::array<double, kBlankPatterns> pairs{};
};

LineMoments PairMoments(const PayTable& table, const std::array<ClassOdds, kNumReels>& odds,
                        const std::array<double, kBlankPatterns>& pairs) {
    constexpr int kKeys = kPayClasses * kPayClasses * kPayClasses;
    LineMoments moments;
    for (int shared = 0; shared < kBlankPatterns; ++shared) {
        // The mean comes with pattern 0.
        if (shared != 0 && pairs[shared] == 0) continue;
        std::array<double, kKeys> pay{};
        std::array<double, kKeys> mass{};
        for (int a = 0; a < kPayClasses; ++a) {
            for (int b = 0; b < kPayClasses; ++b) {
                for (int c = 0; c < kPayClasses; ++c) {
                    const double p = odds[0][a] * odds[1][b] * odds[2][c];
                    if (p == 0) continue;
                    const int key =
                        ((shared & 1 ? a : 0) * kPayClasses + (shared & 2 ? b : 0)) * kPayClasses +
                        (shared & 4 ? c : 0);
                    pay[key] += p * table.Units(a, b, c);
                    mass[key] += p;
                }
            }
        }
        for (int k = 0; k < kKeys; ++k) {
            if (mass[k] > 0) moments.pairs[shared] += pay[k] * pay[k] / mass[k];
        }
        if (shared == 0) moments.mean = pay[0];
    }
    return moments;
}

struct LineAt {
    int first, second, row;  // positions of its first two cells in the enumeration, last row
};

// Given the hit classes of the first two reels' cells, P(no line pays) over the last reel, whose
// rows are independent draws.
double QuietLastReel(const std::vector<LineAt>& lines, const std::vector<int>& classes,
                     const HitOdds& last) {
    // Per row, the classes there that make some line pay (bit x).
    std::array<unsigned, kRowsPerReel> paying{};
    for (const LineAt& l : lines) {
        for (int x = 0; x < kHitClasses; ++x) {
            if (HitClassesPay(classes[l.first], classes[l.second], x)) paying[l.row] |= 1u << x;
        }
    }
    double rows = 1;
    for (unsigned mask : paying) {
        double quiet = 0;
        for (int x = 0; x < kHitClasses; ++x) {
            if (!(mask >> x & 1)) quiet += last[x];
        }
        rows *= quiet;
    }
    return rows;
}

// P(no line pays): the cells of the first two reels enumerated by hit class, then the last reel.
double NoPayOdds(std::span<const LineCells> lines, const std::array<HitOdds, kNumReels>& odds) {
    std::vector<int> cells;  // face cells of reels 0 and 1 that some line crosses
    for (const LineCells& l : lines) {
        for (int r = 0; r < 2; ++r) {
            if (std::find(cells.begin(), cells.end(), l[r]) == cells.end()) cells.push_back(l[r]);
        }
    }
    std::vector<LineAt> byCell;
    for (const LineCells& l : lines) {
        auto at = [&cells](int cell) {
            return static_cast<int>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
        };
        byCell.push_back({at(l[0]), at(l[1]), l[2] - 2 * kRowsPerReel});
    }

    std::vector<int> classes(cells.size(), 0);
    double total = 0;
    for (;;) {
        double odds01 = 1;
        for (size_t i = 0; i < cells.size(); ++i)
            odds01 *= odds[cells[i] / kRowsPerReel][classes[i]];
        if (odds01 > 0) total += odds01 * QuietLastReel(byCell, classes, odds[2]);
        size_t i = 0;
        while (i < classes.size() && ++classes[i] == kHitClasses) classes[i++] = 0;
        if (i == classes.size()) break;
    }
    return total;
}

}  // namespace

int HitClass(int payClass) {
    switch (payClass) {
        case kCherryID:
        case kTripleWildID:
        case kFiftyWildID:
            return kHitCherry;
        case kSingleBarID:
        case kDoubleBarID:
        case kTripleBarID:
            return kHitBar;
        case kRedSevenID:
        case kBlueSevenID:
            return kHitSeven;
        default:
            return kHitNothing;
    }
}

bool HitClassesPay(int a, int b, int c) {
    const bool cherry = a == kHitCherry || b == kHitCherry || c == kHitCherry;
    const bool bars = a == kHitBar && b == kHitBar && c == kHitBar;
    const bool sevens = a == kHitSeven && b == kHitSeven && c == kHitSeven;
    return cherry || bars || sevens;
}

TuneFigures ComputeTuneFigures(const PayTable& table, std::span<const Frequency> frequencies,
                               std::span<const LineCells> lineNumbers, int bonusIconID) {
    TuneFigures f;
    if (lineNumbers.empty()) return f;
    const double blankStop = BlankStopProbability();
    std::array<ClassOdds, kNumReels> cellOdds{};
    std::array<HitOdds, kNumReels> hitOdds{};
    double bonus = 1;
    for (int r = 0; r < kNumReels; ++r) {
        const std::vector<uint64_t> weights = CellWeights(frequencies, r);
        double total = 0;
        for (uint64_t w : weights) total += static_cast<double>(w);
        for (size_t id = 0; id < weights.size(); ++id) {
            const double p = static_cast<double>(weights[id]) / total;
            cellOdds[r][PayClass(static_cast<int>(id), false)] += p;
            if (static_cast<int>(id) == bonusIconID) bonus *= (1 - blankStop) * p;
        }
        for (int k = 0; k < kPayClasses; ++k) hitOdds[r][HitClass(k)] += cellOdds[r][k];
    }
    f.bonusProbability = bonus;

    const std::array<double, kBlankPatterns> pairs = PairsBySharedReels(lineNumbers);
    double mean = 0;    // one line's pay
    double square = 0;  // the spin's total, squared
    double noPay = 0;
    for (int pattern = 0; pattern < kBlankPatterns; ++pattern) {
        std::array<ClassOdds, kNumReels> odds = cellOdds;
        std::array<HitOdds, kNumReels> hits = hitOdds;
        for (int r = 0; r < kNumReels; ++r) {
            if (!(pattern >> r & 1)) continue;
            odds[r] = {};
            odds[r][kNoPayClass] = 1;
            hits[r] = {};
            hits[r][kHitNothing] = 1;
        }
        const double p = PatternOdds(pattern, blankStop);
        const LineMoments moments = PairMoments(table, odds, pairs);
        mean += p * moments.mean;
        for (int shared = 0; shared < kBlankPatterns; ++shared) {
            square += p * pairs[shared] * moments.pairs[shared];
        }
        noPay += p * NoPayOdds(lineNumbers, hits);
    }
    const auto lines = static_cast<double>(lineNumbers.size());
    f.returnRate = mean;
    f.hitFrequency = 1 - noPay;
    const double spinMean = lines * mean;
    f.winDeviation = std::sqrt(std::max(0.0, square - spinMean * spinMean)) / lines;
    f.volatilityIndex = kVolatilityZ * f.winDeviation;
    return f;
}

}  // namespace slots

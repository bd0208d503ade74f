#include "slots/simulation_verdict.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace slots {
namespace {

// (value - exact) / standard error; a figure that cannot vary is off by infinitely many.
double ZScore(double value, double exact, double standardError) {
    if (standardError > 0) return (value - exact) / standardError;
    if (value == exact) return 0;
    return value > exact ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
}

// The proportion's score test, whose inversion is the Wilson interval.
Figure ProportionFigure(std::string name, uint64_t successes, uint64_t trials, double exact,
                        double zBound) {
    Figure f{std::move(name), EstimateProportion(successes, trials, zBound), exact};
    const double n = static_cast<double>(trials);
    f.z = ZScore(f.estimate.value, exact, trials > 0 ? std::sqrt(exact * (1 - exact) / n) : 0);
    return f;
}

// A spin's mean win over the total bet, with its standard error; nullopt without spins or bet.
struct ReturnMoments {
    double mean = 0;
    double standardError = 0;
};

std::optional<ReturnMoments> MomentsOf(const SimulationResult& result) {
    const auto n = static_cast<double>(result.counts.spins);
    const double bet = result.lines * static_cast<double>(result.lineBet);
    if (n == 0 || bet == 0) return std::nullopt;
    const double mean = static_cast<double>(result.counts.winCoins) / n;
    const double variance = std::max(0.0, result.counts.winCoinsSquared / n - mean * mean);
    return ReturnMoments{mean / bet, std::sqrt(variance / n) / bet};
}

}  // namespace

double FamilyZBound(int figures) {
    // Two-sided tail erfc(z / sqrt 2) of each figure, bisected down to its share of the risk.
    const double tail = (1 - kFamilyConfidence) / std::max(1, figures);
    double lo = 0, hi = 40;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (std::erfc(mid / std::sqrt(2.0)) > tail ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

bool Verdict::AllInside() const {
    return std::all_of(figures.begin(), figures.end(), [](const Figure& f) { return f.inside; });
}

Verdict CompareWithPar(const SimulationResult& result, const ParSheet& par) {
    const SimulationCounts& c = result.counts;
    Verdict v;
    v.zBound = FamilyZBound(4 + kWinBuckets);

    Figure ret{"return", EstimateReturn(result, v.zBound), par.baseReturn};
    if (const auto m = MomentsOf(result)) ret.z = ZScore(m->mean, par.baseReturn, m->standardError);
    v.figures.push_back(ret);
    v.figures.push_back(
        ProportionFigure("hit frequency", c.hits, c.spins, par.hitFrequency, v.zBound));
    v.figures.push_back(ProportionFigure("bonus trigger", c.bonusTriggers, c.spins,
                                         par.bonusProbability, v.zBound));
    v.figures.push_back(
        ProportionFigure("big win", c.BigWins(), c.spins, par.bigWinProbability, v.zBound));
    for (int b = 0; b < kWinBuckets; ++b) {
        v.figures.push_back(ProportionFigure("win " + std::string(WinBucketName(b)) + " line bets",
                                             c.winBuckets[b], c.spins, par.winDistribution[b],
                                             v.zBound));
    }
    for (Figure& f : v.figures) f.inside = std::abs(f.z) <= v.zBound;
    return v;
}

Estimate EstimateReturn(const SimulationResult& result, double zBound) {
    const auto m = MomentsOf(result);
    if (!m) return {};
    const double half = zBound * m->standardError;
    return {m->mean, m->mean - half, m->mean + half};
}

Estimate EstimateProportion(uint64_t successes, uint64_t trials, double zBound) {
    if (trials == 0) return {};
    const auto n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = zBound * zBound;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = zBound / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace slots

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slots/par_sheet.h"
#include "slots/simulation.h"

// A simulation's figures judged against the exact ones all at once: with ten figures, each
// tested at 95 %, a healthy run would read "outside" somewhere one time in three or so.
namespace slots {

// Chance that a healthy run marks no figure outside.
inline constexpr double kFamilyConfidence = 0.99;

// Two-sided bound on |z| for each of `figures` figures so that all hold together at
// kFamilyConfidence (Bonferroni: each at 1 - (1 - kFamilyConfidence) / figures).
double FamilyZBound(int figures);

// A figure with its interval at some |z| bound.
struct Estimate {
    double value = 0;
    double low = 0;
    double high = 0;
    bool Contains(double x) const { return low <= x && x <= high; }
};

// A simulated figure beside its exact value. z is its distance from the exact value in standard
// errors; the interval is the one of the whole set's bound, so it holds the exact value exactly
// when |z| is within that bound.
struct Figure {
    std::string name;
    Estimate estimate;
    double exact = 0;
    double z = 0;
    bool inside = true;
};

struct Verdict {
    double zBound = 0;
    std::vector<Figure> figures;  // return, hit frequency, bonus trigger, big win, win buckets
    bool AllInside() const;
};

Verdict CompareWithPar(const SimulationResult& result, const ParSheet& par);

// Expected line pays / total bet, interval at |z| <= zBound.
Estimate EstimateReturn(const SimulationResult& result, double zBound);
// Wilson score interval at |z| <= zBound.
Estimate EstimateProportion(uint64_t successes, uint64_t trials, double zBound);

}  // namespace slots

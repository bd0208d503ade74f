#include "slots/simulation_tables.h"

#include "slots/pay_rules.h"
#include "slots/strip_rules.h"

namespace slots {

namespace {
constexpr Uint128 kTableUnits = static_cast<Uint128>(1) << ReelStateTable::kUnitBits;
constexpr Uint128 kColumnUnits = kTableUnits >> ReelStateTable::kColumnBits;
constexpr Uint128 kLowMask = (static_cast<Uint128>(1) << ReelStateTable::kLowBits) - 1;
}  // namespace

ReelStateTable::ReelStateTable(std::span<const uint64_t> cellWeights,
                               std::array<uint64_t, 2> blankWeights) {
    static_assert(kRedraw < kColumns);
    Uint128 cellTotal = 0;
    for (uint64_t w : cellWeights) cellTotal += w;
    const Uint128 cube = cellTotal * cellTotal * cellTotal;
    const Uint128 denominator = (static_cast<Uint128>(blankWeights[0]) + blankWeights[1]) * cube;
    scale_ = kTableUnits / denominator;

    std::vector<Uint128> units(kColumns, 0);
    for (uint32_t s = 0; s < kBlankState; ++s) {
        const std::array<uint32_t, 3> cells = StateCells(s);
        units[s] = scale_ * blankWeights[0] * cellWeights[cells[0]] * cellWeights[cells[1]] *
                   cellWeights[cells[2]];
    }
    units[kBlankState] = scale_ * blankWeights[1] * cube;
    units[kRedraw] = kTableUnits - scale_ * denominator;

    // Each column holds kColumnUnits: a small outcome's own units and the rest from a large one.
    std::vector<uint32_t> small;
    std::vector<uint32_t> large;
    for (uint32_t i = kColumns; i-- > 0;) {
        (units[i] < kColumnUnits ? small : large).push_back(i);
    }
    thresholdLow_.resize(kColumns);
    auto column = [this](uint32_t at, Uint128 threshold, uint32_t alias) {
        // A full column has no alias: its threshold is kept just below the top, which every
        // position reaches the same outcome from.
        if (threshold == kColumnUnits) threshold = kColumnUnits - 1;
        thresholds_[at] = at << kHighBits | static_cast<uint32_t>(threshold >> kLowBits);
        aliases_[at] = static_cast<uint16_t>(alias);
        thresholdLow_[at] = threshold & kLowMask;
    };
    while (!small.empty() && !large.empty()) {
        const uint32_t s = small.back();
        const uint32_t l = large.back();
        small.pop_back();
        column(s, units[s], l);
        units[l] -= kColumnUnits - units[s];
        if (units[l] < kColumnUnits) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // Integers leave no rounding behind: what remains fills whole columns.
    for (uint32_t l : large) column(l, kColumnUnits, l);
}

bool ReelStateTable::OwnOnTie(uint32_t column, uint64_t top, uint64_t bottom) const {
    return (static_cast<Uint128>(top) << 64 | bottom) >> (128 - kLowBits) < thresholdLow_[column];
}

int SimClass(int symbol, int bonusIconID) {
    if (symbol == bonusIconID) return kBonusClass;
    return symbol >= 0 && symbol <= kFiftyWildID ? symbol : kNoClass;
}

std::array<uint64_t, kSimClasses> CellClassWeights(std::span<const Frequency> frequencies, int reel,
                                                   int bonusIconID) {
    std::array<uint64_t, kSimClasses> classes{};
    const std::vector<uint64_t> weights = CellWeights(frequencies, reel);
    for (size_t id = 0; id < weights.size(); ++id) {
        classes[SimClass(static_cast<int>(id), bonusIconID)] += weights[id];
    }
    return classes;
}

std::array<uint64_t, 2> BlankStopWeights() {
    const uint64_t blank = BlankStopSteps();
    return {RandomGenerator::kUnitSteps + 1 - blank, blank};
}

LineClassPays SimLinePays(const PayTable& pays) {
    LineClassPays t{};
    for (int i = 0; i < kLineClassCombinations; ++i) {
        const std::array<int, 3> classes = {i / (kSimClasses * kSimClasses),
                                            i / kSimClasses % kSimClasses, i % kSimClasses};
        CellValues cells;
        for (int j = 0; j < 3; ++j) cells[j] = classes[j] <= kFiftyWildID ? classes[j] : kBlankCell;
        t[i].units = static_cast<uint16_t>(pays.Evaluate(cells).units);
        t[i].anticipation = classes[0] == kBonusClass && classes[1] == kBonusClass;
        t[i].bonus = t[i].anticipation && classes[2] == kBonusClass;
    }
    return t;
}

}  // namespace slots

#include "slots/simulation_tables.h"

#include <bit>

#include "slots/pay_rules.h"
#include "slots/strip_rules.h"

namespace slots {

AliasTable::AliasTable(std::span<const uint64_t> weights) {
    const size_t n = weights.size();
    outcomes_ = n;
    const size_t columns = std::bit_ceil(std::max<size_t>(n, 2));
    columnBits_ = std::countr_zero(columns);
    columnShift_ = 64 - columnBits_;
    for (uint64_t w : weights) total_ += w;

    // Each outcome brings columns * w units; a column holds total units.
    std::vector<uint64_t> units(columns, 0);
    for (size_t i = 0; i < n; ++i) units[i] = weights[i] * columns;
    std::vector<uint32_t> small;
    std::vector<uint32_t> large;
    for (size_t i = columns; i-- > 0;) {
        (units[i] < total_ ? small : large).push_back(static_cast<uint32_t>(i));
    }
    columns_.resize(columns);
    while (!small.empty() && !large.empty()) {
        const uint32_t s = small.back();
        const uint32_t l = large.back();
        small.pop_back();
        columns_[s] = {units[s], s, l};
        // The large outcome fills the rest of the small one's column.
        units[l] -= total_ - units[s];
        if (units[l] < total_) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // Integers leave no rounding behind: what remains fills whole columns.
    for (uint32_t l : large) columns_[l] = {total_, l, l};

    const int restBits = 64 - columnBits_;
    refuseBelow_ = ((uint64_t{1} << restBits) % total_) << columnBits_;
}

std::vector<uint64_t> AliasTable::Masses() const {
    // Padding columns (outcomes past the weights) hold no units of their own.
    std::vector<uint64_t> masses(columns_.size(), 0);
    for (const Column& c : columns_) {
        masses[c.outcome] += c.threshold;
        masses[c.alias] += total_ - c.threshold;
    }
    masses.resize(outcomes_);
    return masses;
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

std::array<uint64_t, 4> BlankStopPairWeights() {
    const auto b = BlankStopWeights();
    return {b[0] * b[0], b[1] * b[0], b[0] * b[1], b[1] * b[1]};
}

const LineClassPays& SimLinePays() {
    static const LineClassPays table = [] {
        LineClassPays t{};
        for (int i = 0; i < kLineClassCombinations; ++i) {
            const std::array<int, 3> classes = {i / (kSimClasses * kSimClasses),
                                                i / kSimClasses % kSimClasses, i % kSimClasses};
            CellValues cells;
            for (int j = 0; j < 3; ++j)
                cells[j] = classes[j] <= kFiftyWildID ? classes[j] : kBlankCell;
            t[i].units = static_cast<uint16_t>(EvaluateLine(cells).units);
            t[i].bonus =
                classes[0] == kBonusClass && classes[1] == kBonusClass && classes[2] == kBonusClass;
        }
        return t;
    }();
    return table;
}

}  // namespace slots

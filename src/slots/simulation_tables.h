#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "slots/slot_enums.h"

// The simulation's own draw: the strip draw's distribution as alias tables over integer weights,
// and the pay rules as one look-up per line.
namespace slots {

__extension__ using Uint128 = unsigned __int128;

// Walker's alias method in integers, so that the table's distribution is the weights' exactly.
// Outcome i of n has weight w[i] of total W; the table has a power of two C >= n of columns, each
// holding W units split between its own outcome and one alias. Outcome i then owns C * w[i] of the
// C * W units: exactly the weight's share.
class AliasTable {
  public:
    struct Column {
        uint64_t threshold = 0;  // units of the column's own outcome
        uint32_t outcome = 0;
        uint32_t alias = 0;
    };

    // Weights sum to more than 0; with C columns, C * W < 2^64.
    explicit AliasTable(std::span<const uint64_t> weights);

    // Units of each outcome, out of Denominator().
    std::vector<uint64_t> Masses() const;
    uint64_t Denominator() const { return static_cast<uint64_t>(columns_.size()) * total_; }

    std::span<const Column> Columns() const { return columns_; }

    // The column from the top bits of one 64-bit random number, the units from the rest by
    // multiply-shift. A number in the thin slice that would make some units likelier than others
    // (a probability below W / 2^(64 - column bits)) is refused: false, draw a fresh one.
    bool Pick(uint64_t x, uint32_t& outcome) const {
        const Column& c = columns_[x >> columnShift_];
        const Uint128 m = static_cast<Uint128>(x << columnBits_) * total_;
        const auto units = static_cast<uint64_t>(m >> 64);
        outcome = units < c.threshold ? c.outcome : c.alias;
        return static_cast<uint64_t>(m) >= refuseBelow_;
    }

  private:
    std::vector<Column> columns_;
    size_t outcomes_ = 0;
    uint64_t total_ = 0;
    int columnBits_ = 0;
    int columnShift_ = 0;
    uint64_t refuseBelow_ = 0;
};

// Cell classes of the simulation: the pay roles of IDs 0 to 7, the bonus symbol, and the rest
// (filler, the ID 8 stand-in, every cell of a blank-stopped reel).
inline constexpr int kSimClasses = 10;
inline constexpr int kBonusClass = 8;
inline constexpr int kNoClass = 9;

// For a machine the loader accepts (its bonus symbol lies after ID 8).
int SimClass(int symbol, int bonusIconID);

// Weights of each class in one cell of `reel`: the strip draw's own weights, summed by class.
std::array<uint64_t, kSimClasses> CellClassWeights(std::span<const Frequency> frequencies, int reel,
                                                   int bonusIconID);
// Outcome 1 is the blank stop, outcome 0 the reel resting on its symbols, out of 2^24 + 1.
std::array<uint64_t, 2> BlankStopWeights();
// Two reels' independent blank stops as one draw: bit r of the outcome is reel r's blank stop.
std::array<uint64_t, 4> BlankStopPairWeights();

// A line of three classes (index (c0 * 10 + c1) * 10 + c2): what it pays at line bet 1 without
// the double payout, and whether it holds three bonus symbols.
struct LineClassPay {
    uint16_t units = 0;
    uint16_t bonus = 0;
};
inline constexpr int kLineClassCombinations = kSimClasses * kSimClasses * kSimClasses;
using LineClassPays = std::array<LineClassPay, kLineClassCombinations>;
const LineClassPays& SimLinePays();

}  // namespace slots

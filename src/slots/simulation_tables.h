#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "slots/slot_enums.h"

// The simulation's own draw: the strip draw's distribution as alias tables over integer weights,
// and the pay rules as one look-up per line.
namespace slots {

class PayTable;

__extension__ using Uint128 = unsigned __int128;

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

// A line of three classes (index (c0 * 10 + c1) * 10 + c2): what it pays at line bet 1 without
// the double payout, whether it holds three bonus symbols, and whether its first two are.
struct LineClassPay {
    uint16_t units = 0;
    uint16_t bonus = 0;
    uint16_t anticipation = 0;
};
inline constexpr int kLineClassCombinations = kSimClasses * kSimClasses * kSimClasses;
using LineClassPays = std::array<LineClassPay, kLineClassCombinations>;
LineClassPays SimLinePays(const PayTable& pays);

// A reel's whole state in one draw: outcome s < 1000 is the reel resting on its symbols with
// cells of classes (s / 100, s / 10 % 10, s % 10) from top to bottom, kBlankState its blank stop.
inline constexpr uint32_t kBlankState = kLineClassCombinations;
inline constexpr int kReelStates = kLineClassCombinations + 1;
constexpr std::array<uint32_t, 3> StateCells(uint32_t state) {
    return {state / (kSimClasses * kSimClasses), state / kSimClasses % kSimClasses,
            state % kSimClasses};
}

// Walker's alias method over the reel states in 128-bit integers, exact: with D the strip draw's
// denominator ((2^24 + 1) blank-stop steps times the cube of the cell weights' sum) and state s
// of D's mass m_s, state s holds lambda * m_s of the table's 2^118 units (lambda =
// floor(2^118 / D), at least 8 for any machine the loader accepts) and a redraw outcome the rest.
// 1024 columns of 2^108 units, column s holding state s's own units and the rest from its alias.
// A draw takes 21 bits, so that one 64-bit number serves three reels: the top 10 give the column
// and the next 11 the top of the position in it; only when those tie with the top of the own
// units are two more numbers drawn for the position's other 97 bits.
class ReelStateTable {
  public:
    static constexpr uint32_t kRedraw = kReelStates;
    static constexpr int kColumnBits = 10;
    static constexpr int kColumns = 1 << kColumnBits;
    static constexpr int kHighBits = 11;
    static constexpr int kDrawBits = kColumnBits + kHighBits;
    static constexpr int kLowBits = 97;
    static constexpr int kUnitBits = kDrawBits + kLowBits;

    ReelStateTable(std::span<const uint64_t> cellWeights, std::array<uint64_t, 2> blankWeights);

    // lambda: the states' masses are lambda times the strip draw's.
    Uint128 Scale() const { return scale_; }

    // A state or kRedraw from kDrawBits uniform bits, with two numbers more from random.Next()
    // on a tie. The own or alias choice is a coin toss no branch predictor learns, so it is made
    // without a branch.
    template <class Generator>
    uint32_t Draw(uint32_t bits, Generator& random) const {
        const uint32_t column = bits >> kHighBits;
        const uint32_t threshold = thresholds_[column];
        const uint32_t alias = aliases_[column];
        if (bits == threshold) [[unlikely]] {
            const uint64_t top = random.Next();
            const uint64_t bottom = random.Next();
            return OwnOnTie(column, top, bottom) ? column : alias;
        }
        return bits < threshold ? column : alias;
    }

  private:
    // Whether the position's other kLowBits, the top ones of top:bottom, lie below the column's.
    bool OwnOnTie(uint32_t column, uint64_t top, uint64_t bottom) const;

    // Per column: its index and the top kHighBits of its own units, as a draw's bits below which
    // the own state comes out; the alias; the own units' other kLowBits.
    std::array<uint32_t, kColumns> thresholds_{};
    std::array<uint16_t, kColumns> aliases_{};
    std::vector<Uint128> thresholdLow_;
    Uint128 scale_ = 0;
};

}  // namespace slots

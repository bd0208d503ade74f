#pragma once

// The dice bonus pays the total of its dice times 1000; a bonus left before the throw has a
// total of 0 and pays nothing.
constexpr int kDicePrizePerPip = 1000;
constexpr int DicePrize(int total) {
    return total * kDicePrizePerPip;
}

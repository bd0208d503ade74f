#pragma once

#include "platform/math_types.h"

// Where the dealt cards lie: three columns on the x–z plane, rows 1.17 apart, centred on the
// board's middle row.
namespace memory {
inline constexpr int kColumns = 3;

int Rows(int cardCount);
// The place of the card dealt index-th of cardCount, computed in single precision left to right
// as the board was laid out by hand.
Vector3 CardPosition(int index, int cardCount);
}  // namespace memory

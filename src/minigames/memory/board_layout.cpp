#include "minigames/memory/board_layout.h"

namespace memory {

int Rows(int cardCount) {
    return (cardCount + kColumns - 1) / kColumns;
}

Vector3 CardPosition(int index, int cardCount) {
    const auto col = static_cast<float>(index % kColumns);
    const int whole = index / kColumns;
    const auto row = static_cast<float>(whole);
    const auto rows = static_cast<float>(Rows(cardCount));
    const float x = col + col * 0.17f - 1.5f + 0.17f + 0.15f;
    const float z = row + row * 0.17f - rows * 0.5f + 0.17f - 0.2f;
    return {x, 0, z};
}

}  // namespace memory

#include "cards/card_stock.h"

#include <algorithm>

#include "platform/debug.h"

void CardStock::Validate() {
    if (Smooth < 0) Smooth = 0;
    if (Size.x < MinSize) Size.x = MinSize;
    if (Size.y < MinSize) Size.y = MinSize;
    CornerSize = std::min(CornerSize, std::min(Size.x, Size.y) * 0.25f);
    if (CornerSize < std::max(Size.x, Size.y) * 0.01f) Smooth = 0;
    if (Paper.empty()) Debug::LogError("Paper must be set to a valid shape from your atlas.");
    if (TwoSided && Back.empty())
        Debug::LogError("Back must be set to a valid shape from your atlas.");
}

#include "slots/strip_rules.h"

namespace slots {

int StripLength(int reel, int iconsPerReel, int iconsPerReelDifference) {
    return reel * iconsPerReelDifference + iconsPerReel;
}

float RestHeight(int stripLength, float cellHeight, float reelOffsetY, float blankReel,
                 int blankOffset) {
    return static_cast<float>(2 - stripLength) * cellHeight + reelOffsetY -
           2.0f * blankReel * static_cast<float>(blankOffset);
}

float CellX(int reel, float cellWidth, float reelOffset, float reelSpace) {
    return reelOffset + static_cast<float>(reel + 1) * (cellWidth + reelSpace) - 2.5f * cellWidth;
}

}  // namespace slots

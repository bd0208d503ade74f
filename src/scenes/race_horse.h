#pragma once

#include "platform/game_object.h"

struct HorseLook;

// The racehorse with its jockey, built of parts that the "Run" state of its animator moves at
// a gallop: legs swinging from shoulder and stifle, knees and hocks folding, the body rising and
// falling, the tail streaming. Parts are drawn from sortingOrder base up; the object's origin
// is the middle of the body, 0.75 world units above the hooves.
void BuildRaceHorse(GameObject& root, const HorseLook& look, int sortingBase);

inline constexpr float kHorseHoofDepth = 0.75f;
// From the body's middle to the tip of the nose.
inline constexpr float kHorseNoseReach = 0.95f;

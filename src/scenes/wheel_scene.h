#pragma once

// The fortune-wheel scene "demo": the wheel of 16 slices with its rim of pegs and the pointer,
// the coin counter, the theme drop-down, the spin buttons with the free-spin countdown, and the
// result panel with the collect button.
void BuildWheelScene();

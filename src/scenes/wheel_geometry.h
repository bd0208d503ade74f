#pragma once

// Where the wheel scene's parts lie, in view pixels (600 × 1024, origin top-left). Slice 0 is
// centred straight up at rest and the pointer sits over it, so the slice a spin aims at ends
// centred under the pointer; the pointer's trigger is narrower than a slice, so at rest it
// touches that slice alone.
namespace WheelGeometry {
inline constexpr float kCenterX = 300;
inline constexpr float kCenterY = 480;
inline constexpr float kSliceDegrees = 22.5f;

// Slices are wedges from the centre to this radius.
inline constexpr float kSliceRadius = 240;
inline constexpr float kIconRadius = 146;
inline constexpr float kIconSize = 52;
inline constexpr float kValueRadius = 204;
inline constexpr float kValueHeight = 23;

// Pegs ring the rim every 7.5 degrees, three to a slice, half a step off the slice centres so
// that the flap comes to rest between two of them.
inline constexpr int kPegsPerSlice = 3;
inline constexpr float kPegRadius = 256;
inline constexpr float kPegSize = 14;
// Counter-clockwise from the slice's centre line; the chase runs clockwise, as the slices do.
inline constexpr float PegAngle(int peg) {
    return 11.25f - 7.5f * static_cast<float>(peg);
}

// The pointer: a flap hinged above the rim whose tip dips a little into the ring of pegs (and
// stays well outside the slices), so that a small swing lets a peg by; and a thin trigger over
// the slices straight below it.
inline constexpr float kHingeRadius = 318;
inline constexpr float kHingeY = kCenterY - kHingeRadius;
inline constexpr float kFlapLength = 60;
inline constexpr float kFlapWidth = 12;
// The flap swings this far either way and springs back to hang straight down.
inline constexpr float kFlapSwing = 40;
inline constexpr float kFlapStiffness = 60;
inline constexpr float kFlapTorque = 30;
inline constexpr float kFlapDensity = 1;
// pointer_flap.svg is 34 × 76 with the hinge 13 px below its top edge.
inline constexpr float kFlapHingeFromBottom = (76.0f - 13.0f) / 76.0f;
inline constexpr float kTriggerInner = 170;
inline constexpr float kTriggerOuter = 226;
inline constexpr float kTriggerWidth = 6;
}  // namespace WheelGeometry

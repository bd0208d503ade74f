#pragma once

// The profile's top bar runs across the top of the 600 × 1024 view in every scene that keeps the
// profile displays; a scene drawn over the whole view leaves this strip to it.
namespace TopBar {
inline constexpr float kHeight = 90;
}  // namespace TopBar

#pragma once

// The display's power settings while a scene wants the player to watch without touching.
namespace Screen {
// True keeps the screen from dimming and the desktop from sleeping.
void KeepAwake(bool awake);
}  // namespace Screen

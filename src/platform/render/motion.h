#pragma once

class Sprite;

// Reduced motion, the player's choice: no particles are drawn and no flashes shown. The game's
// steps stay as they are: particle systems go on simulating unseen, and a sprite that flashes
// still changes its frames on time while its steady frame is drawn in their place.
namespace Motion {
bool reduced();
void SetReduced(bool reduced);

// Makes `steady` what is drawn for the flash frame `flash` while motion is reduced (null
// forgets it). Sprites live for the run, so the pairing does too.
void SetSteadyFrame(const Sprite* flash, const Sprite* steady);
// What to draw for the sprite now.
const Sprite* Shown(const Sprite* sprite);
}  // namespace Motion

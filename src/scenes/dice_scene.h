#pragma once

// The dice bonus scene "demoDice": a felt tray seen from above with two dice.
void BuildDiceScene();

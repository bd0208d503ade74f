#pragma once

// "Lights": a stage for trying the game's lights, the loading screen's backdrop under a spotlight
// whose intensity, colour and cone the sliders at the top-left set (LightControl), beside a
// blinking bulb. Opened with --scene Lights; its button goes on to the game.
void BuildLightStageScene();

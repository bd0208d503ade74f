#pragma once

// "Loading": the backdrop, the logo and the progress bar of the loading screen.
void BuildLoadingScene();

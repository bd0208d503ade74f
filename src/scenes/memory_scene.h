#pragma once

#include <string>

// The memory match "memorygame_c#": the dealt board under a camera looking down, the kinds'
// legend, the back button and the result panel under "UI Root".
void BuildMemoryScene();
// The same with the card kinds from another file (tests).
void BuildMemoryScene(const std::string& kindsPath);

#pragma once

#include <string>

#include "scenes/scene_parts.h"

class Paytable;
class VegasSlots;
namespace slots {
struct MachineConfig;
}

// What the builders of a machine scene share.
namespace MachineScene {

inline constexpr float kCameraY = -2.07f;
// The machine's view, and the pick board's: it lies apart from the machine on its own layer,
// seen only by its camera.
inline const SceneParts::View kMachineView{{0, kCameraY, 0}};
inline const SceneParts::View kBoardView{{40, kCameraY, 0}};
inline constexpr int kBoardLayer = 6;
// The quit confirmation's own layer, seen by a camera above the full-screen ads.
inline constexpr int kQuitLayer = 7;

// Drawing order, back to front.
enum Order : int {
    kReelBand = -10,
    kCells = 0,
    kShade = 5,
    kLines = 6,
    kCabinet = 10,
    kCabinetLights = 11,
    kDeck = 12,
    kDeckText = 13,
    kAnticipation = 14,
    kCoins = 16,
    kBanner = 18,
    kBannerText = 19,
    kBonusWord = 20,
    kPanel = 30,
    kPaytable = 40,
    // What the back key opens must always show: the quit confirmation stays above every panel,
    // those of later screens too, and its camera draws it over the ads' overlay.
    kQuitPanel = 100,
};

// Panels lie nearer to the camera than the machine, so rays meet them first; the quit
// confirmation lies nearest.
inline constexpr float kPanelZ = -1;
inline constexpr float kPanelButtonZ = -2;
inline constexpr float kQuitPanelZ = -5;

void BuildPanels(VegasSlots& machine, const std::string& machineName);
void BuildPickBoard(VegasSlots& machine);
void BuildPaytable(Paytable& paytable, const slots::MachineConfig& config);

}  // namespace MachineScene

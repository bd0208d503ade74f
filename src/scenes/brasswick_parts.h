#pragma once

#include <functional>
#include <string>

#include "platform/game_object.h"
#include "platform/render/text_label.h"

class Paytable;
class VegasSlots;
namespace slots {
struct MachineConfig;
}

// What the builders of the "Brasswick" scene share. The camera shows the 600 × 1024 view at
// 64 px per world unit; positions are given in view pixels from the top-left.
namespace Brasswick {

inline constexpr float kPixelsPerUnit = 64;
inline constexpr float kCameraY = -2.07f;
inline constexpr float kCameraZ = -10;
inline constexpr float kViewAspect = 0.5859375f;

// The pick board lies apart from the machine on its own layer, seen only by its camera.
inline constexpr int kBoardLayer = 6;
inline constexpr float kBoardOffsetX = 40;

// Drawing order, back to front.
enum Order : int {
    kReelBand = -10,
    kCells = 0,
    kShade = 5,
    kLines = 6,
    kCabinet = 10,
    kDeck = 12,
    kDeckText = 13,
    kAnticipation = 14,
    kCoins = 16,
    kBanner = 18,
    kBannerText = 19,
    kBonusWord = 20,
    kPanel = 30,
    kPaytable = 40,
};

// Panels lie nearer to the camera than the machine, so rays meet them first.
inline constexpr float kPanelZ = -1;
inline constexpr float kPanelButtonZ = -2;

// A point of the view on the plane z, in world units.
Vector3 ViewPoint(float px, float py, float z = 0);
// The same point of the pick board's view.
Vector3 BoardPoint(float px, float py, float z = 0);

GameObject& SpriteObject(const std::string& name, const char* art, Vector3 at, int order,
                         Transform* parent = nullptr);
TextLabel& Label(const std::string& name, Vector3 at, float height, FontStyle style, int order,
                 Transform* parent = nullptr);
// A pill button with its caption; releasing a press on it runs the action.
GameObject& CaptionButton(const std::string& name, const char* art, const char* caption, Vector3 at,
                          float widthPx, float captionHeight, int order, Transform* parent,
                          std::function<void()> action);
// Gives the object and everything under it the layer.
void SetLayer(GameObject& object, int layer);

void BuildPanels(VegasSlots& machine);
void BuildPickBoard(VegasSlots& machine);
void BuildPaytable(Paytable& paytable, const slots::MachineConfig& config);

}  // namespace Brasswick

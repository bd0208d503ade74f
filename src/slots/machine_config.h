#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_folder.h"
#include "platform/math_types.h"
#include "profile/profile_rules.h"
#include "profile/scene_names.h"
#include "slots/pay_rules.h"
#include "slots/slot_enums.h"

// What a designer sets on the slot machine, loaded from assets/machines/<name>.json.
namespace slots {

struct SymbolConfig {
    std::string name;
    std::string sprite;                        // asset path of the still image
    std::vector<std::string> spriteAnimation;  // win-animation frames; empty: never animates
    float animatedFramesPerSecond = 0;         // seconds each frame stays on screen
    IconType iconType = IconType::Normal;
    Frequency frequency = Frequency::MostCommon;
};

struct PaylineConfig {
    std::array<slot, 3> rows = {slot::Middle, slot::Middle, slot::Middle};
    Color thisColor;
    Vector3 lineBoxPosition;
};

inline constexpr size_t kMaxPaylines = 27;  // every way of crossing three reels of three rows

struct MachineConfig {
    // The machine's name as the player reads it, and the folder of its cabinet art (cabinet.svg,
    // marquee.svg, reel_strip.svg, reel_shade.svg).
    std::string name;
    std::string theme;
    std::vector<SymbolConfig> iconInfo;
    std::vector<PaylineConfig> lineInfo;
    float lineWidth = 0.1f;
    static constexpr int kDefaultIconsPerReel = 30;
    static constexpr int kDefaultIconsPerReelDifference = 5;
    static constexpr int kDefaultReboundSpeed = 10;
    int iconsPerReel = kDefaultIconsPerReel;
    int iconsPerReelDifference = kDefaultIconsPerReelDifference;
    float iconSize = 1;
    int reboundAmount = 1;
    int reboundSpeed = kDefaultReboundSpeed;
    int maxBet = 3;
    // Coins per line at each bet index: the machine's line-bet table.
    std::vector<float> lineBets = {1, 2, 3};
    std::vector<float> winningAmounts;
    PayoutOrder payoutOrder = PayoutOrder::fromLeft;
    // What each pay rule pays: the file's `pays`, each rule it leaves out at its standard pay.
    PayTable pays;

    // Index of the first symbol of type Bonus.
    int BonusIconID() const;
    std::vector<Frequency> Frequencies() const;
    // lineNumbers of the first `lines` paylines.
    std::vector<LineCells> LineNumbersOf(int lines) const;
    // The line bet at a bet index, the index held to the machine's own steps.
    float LineBet(int betIndex) const;
    int ClampBetIndex(int betIndex) const;
    // A file of the theme's folder.
    std::string ThemeArt(std::string_view file) const;
};

// The symbol table holds at most this many entries.
inline constexpr size_t kMaxSymbols = 64;
// A symbol's frequency as the file writes it, in Frequency order.
inline constexpr std::array<const char*, 4> kFrequencyNames = {"MostCommon", "Common", "LessCommon",
                                                               "Rare"};

// The profile keeps one bet index for every machine; a machine's table is at most that long.
inline constexpr int kMaxLineBets = ProfileRules::kBetIndices;

// Either a machine or a message naming the offending field.
struct MachineConfigResult {
    std::optional<MachineConfig> config;
    std::string error;
};

MachineConfigResult ParseMachineConfig(std::string_view jsonText);
MachineConfigResult LoadMachineConfig(const std::string& path);

// The shipped machine, inside the asset folder; the program checks for it to know it has found
// the right folder.
inline constexpr std::string_view kMachineAsset = SceneNames::kMachineScenes[0].machineAsset;

inline std::string DefaultMachinePath() {
    return AssetFolder::Of(kMachineAsset).string();
}

}  // namespace slots

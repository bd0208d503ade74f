/*
 * Converts a MachineConfig into the records the machine component works with, loading the symbols'
 * sprites by asset path. Both functions keep the config's order, so entry i is still symbol or
 * payline i. Values are copied without range checks.
 */
#include "slots/machine_records.h"

#include "platform/render/sprite.h"

namespace slots {
namespace {
constexpr int kFlashes = 3;
}  // namespace

std::vector<IconInfo> IconInfoFrom(const MachineConfig& config) {
    std::vector<IconInfo> icons;
    icons.reserve(config.iconInfo.size());
    for (const SymbolConfig& symbol : config.iconInfo) {
        IconInfo icon;
        icon.Name = symbol.name;
        icon.sprite = Sprite::Load(symbol.sprite);
        // A symbol without frames keeps an empty animation, without even the still image in it.
        if (!symbol.spriteAnimation.empty()) {
            icon.spriteAnimation.push_back(icon.sprite);
            // Two frames A and B give still, A, B, A, B, A, B: seven entries.
            for (int flash = 0; flash < kFlashes; ++flash) {
                for (const std::string& frame : symbol.spriteAnimation) {
                    icon.spriteAnimation.push_back(Sprite::Load(frame));
                }
            }
        }
        // Despite its name the value is the time in seconds that each frame stays on screen.
        icon.animatedFramesPerSecond = symbol.animatedFramesPerSecond;
        icon.iconType = symbol.iconType;
        icon.frequency = symbol.frequency;
        icons.push_back(std::move(icon));
    }
    return icons;
}

LinesInfo LinesInfoFrom(const MachineConfig& config) {
    LinesInfo lines;
    lines.lineShader = "unlit colour";
    lines.lineWidth = config.lineWidth;
    for (const PaylineConfig& payline : config.lineInfo) {
        LineInfo line;
        // The array index is the reel, counted from the left-hand field firstReel.
        line.LineNumbers.firstReel = payline.rows[0];
        line.LineNumbers.secondReel = payline.rows[1];
        line.LineNumbers.thirdReel = payline.rows[2];
        line.lineBoxPosition = payline.lineBoxPosition;
        line.thisColor = payline.thisColor;
        lines.lineInfo.push_back(std::move(line));
    }
    return lines;
}

}  // namespace slots

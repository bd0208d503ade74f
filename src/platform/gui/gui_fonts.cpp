#include "platform/gui/gui_fonts.h"

#include <imgui.h>

#include <array>
#include <filesystem>

#include "platform/debug.h"

namespace {
constexpr std::array<float, 6> kSizes = {13, 18, 24, 32, 48, 72};
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin-1, dashes and ellipsis, arrows, card suits.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x2190, 0x2193, 0x2660, 0x2667, 0};
// Text the player types (a name on the leaderboard) also takes the rest of the European Latin
// letters and Cyrillic; baked only at the sizes such text is drawn, to keep the start short.
constexpr ImWchar kTypedRanges[] = {0x0020, 0x017F, 0x0400, 0x045F, 0x2013, 0x2026,
                                    0x2190, 0x2193, 0x2660, 0x2667, 0};
constexpr float kLargestTypedSize = 24;

struct Baked {
    std::array<ImFont*, kSizes.size()> regular{};
    std::array<ImFont*, kSizes.size()> bold{};
};

Baked& Fonts() {
    static Baked baked;
    return baked;
}
}  // namespace

bool GuiFonts::Load() {
    Baked& baked = Fonts();
    baked = Baked{};
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (!std::filesystem::exists(kRegular) || !std::filesystem::exists(kBold)) {
        Debug::LogWarning("DejaVu fonts not found; the GUI uses ImGui's pixel font");
        atlas.AddFontDefault();
        return false;
    }
    // The GUI's text sits on whole pixels, so horizontal oversampling only slows the start.
    ImFontConfig config;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        const ImWchar* ranges = kSizes[i] <= kLargestTypedSize ? kTypedRanges : kRanges;
        baked.regular[i] = atlas.AddFontFromFileTTF(kRegular, kSizes[i], &config, ranges);
        baked.bold[i] = atlas.AddFontFromFileTTF(kBold, kSizes[i], &config, ranges);
    }
    return true;
}

ImFont* GuiFonts::Nearest(float pixels, bool bold) {
    const auto& set = bold ? Fonts().bold : Fonts().regular;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i] >= pixels && set[i] != nullptr) return set[i];
    }
    return set.back() != nullptr ? set.back() : ImGui::GetFont();
}

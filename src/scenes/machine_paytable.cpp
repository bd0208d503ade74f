/*
 * Builds the pay table screen and the deck button that opens it. BuildPaytable lays a background
 * over the view, adds the line pays and the prize ladder through its helpers, and hands the panel,
 * its figures label and the machine's configuration to the Paytable component. Rows and captions
 * come from the shared slots tables, and the labels for amounts are made without text here. The
 * panel starts hidden, and its two buttons call Show and Hide.
 */
#include <array>

#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/machine_parts.h"
#include "slots/machine_config.h"
#include "slots/overlay_rules.h"
#include "slots/paytable.h"

namespace MachineScene {
namespace {
using namespace SceneParts;

// paytable_background.svg: the line pays' header band at y 192 and twelve 40 px rows from
// y 210, the wild notes at 712 and 738, the prize ladder's caption at 790 and values at 826.
constexpr float kLinePaysTitleY = 192;
constexpr float kFirstRowTop = 210;
// Row k is centred at 210 + 40k + 20: the first at y 230, the twelfth at 670 with its lower edge
// at 690.
constexpr float kRowHeight = 40;
constexpr float kSymbolPx = 34;
// Indexed by the position in slots::kWildNotes, which therefore must not hold more than two notes.
constexpr std::array<float, 2> kNoteY = {712, 738};
constexpr float kLadderCaptionY = 790;
constexpr float kLadderY = 826;
constexpr float kLadderFirstX = 66;
// Eleven values run from x 66 to 66 + 10 × 46.8 = 534, which centres them on 300.
constexpr float kLadderStep = 46.8f;
constexpr float kPanelTextZ = kPanelZ - 1;

// Takes its height in pixels and converts it, unlike Label, which takes scene units. The returned
// reference lets a caller set the text at once or leave it empty.
TextLabel& PanelLabel(const std::string& name, float px, float py, float heightPx, FontStyle style,
                      const char* color, Transform& panel) {
    TextLabel& label = Label(name, kMachineView.Point(px, py, kPanelTextZ), Pixels(heightPx), style,
                             kPaytable + 1, &panel);
    label.color = Color::FromHex(color);
    return label;
}

void SymbolPicture(const slots::MachineConfig& config, int id, float px, float py, float sizePx,
                   Transform& panel) {
    // An id outside the icon list draws nothing and leaves its cell blank; the rest of the row is
    // still built.
    if (id < 0 || id >= static_cast<int>(config.iconInfo.size())) return;
    SpriteRenderer& symbol =
        Picture("Symbol", config.iconInfo[id].sprite, kMachineView.Point(px, py, kPanelTextZ),
                kPaytable + 1, &panel);
    symbol.drawSize = Vector2(Pixels(sizePx), Pixels(sizePx));
}

// What a line really pays: a face per pay of the rules, its caption and its value.
void BuildLinePays(const slots::MachineConfig& config, Transform& panel) {
    PanelLabel("LinePaysTitle", 300, kLinePaysTitleY, 17, FontStyle::Bold, "#fff2c0", panel);
    for (size_t k = 0; k < slots::kLinePayRows.size(); ++k) {
        const slots::LinePayRow& row = slots::kLinePayRows[k];
        const float y = kFirstRowTop + kRowHeight * static_cast<float>(k) + kRowHeight / 2;
        for (size_t reel = 0; reel < row.cells.size(); ++reel) {
            // Columns start at x 84 and lie 42 px apart, so 34 px symbols keep a gap of 8 px: 84,
            // 126, 168.
            SymbolPicture(config, row.cells[reel], 84 + 42 * static_cast<float>(reel), y, kSymbolPx,
                          panel);
        }
        if (!row.caption.empty()) {
            PanelLabel("RowName", 330, y, 17, FontStyle::Bold, "#fff2c0", panel).text =
                std::string(row.caption);
        }
        // Numbered from one, so row 0 is named Pays1.
        PanelLabel("Pays" + std::to_string(k + 1), 490, y, 26, FontStyle::Digital, "#ffcf4a",
                   panel);
    }
    for (size_t i = 0; i < slots::kWildNotes.size(); ++i) {
        SymbolPicture(config, slots::kWildNotes[i].wild, 62, kNoteY[i], 24, panel);
        PanelLabel("WildNote" + std::to_string(i + 1), 318, kNoteY[i], 14, FontStyle::Bold,
                   "#fff8e6", panel);
    }
}

// The designer's eleven prize values, scaled by the line bet.
void BuildPrizeLadder(Transform& panel) {
    PanelLabel("LadderCaption", 300, kLadderCaptionY, 13, FontStyle::Bold, "#e8c26a", panel).text =
        "PRIZE LADDER";
    for (size_t i = 0; i < slots::kPaytableWins.size(); ++i) {
        PanelLabel("Line" + std::to_string(i + 1),
                   kLadderFirstX + kLadderStep * static_cast<float>(i), kLadderY, 18,
                   FontStyle::Digital, "#ffcf4a", panel);
    }
}

}  // namespace

void BuildPaytable(Paytable& paytable, const slots::MachineConfig& config) {
    GameObject& panel = CreateGameObject("PaytablePanel");
    panel.transform().SetPosition(kMachineView.Point(300, 512, kPanelZ - 1));
    // In front of everything and holding every press that misses its button.
    Picture("Background", "art/panels/paytable_background.svg",
            kMachineView.Point(300, 512, kPanelZ - 1), kPaytable, &panel.transform())
        .gameObject()
        .AddComponent<BoxCollider>()
        .size = ViewSize();
    TextLabel& title = Label("Title", kMachineView.Point(300, 128, kPanelZ - 1), 0.55f,
                             FontStyle::Bold, kPaytable + 1, &panel.transform());
    title.text = "PAY TABLE";
    title.color = Color::FromHex("#fff2c0");
    title.outline = true;
    BuildLinePays(config, panel.transform());
    BuildPrizeLadder(panel.transform());
    TextLabel& figures = Label("ReturnText", kMachineView.Point(300, 868, kPanelZ - 1), 0.27f,
                               FontStyle::Regular, kPaytable + 1, &panel.transform());
    figures.color = Color::FromHex("#fff8e6");
    // At z -3, one unit in front of the background's collider at -2; level with it, presses could
    // stop at the background.
    CaptionButton("PaytableHide", "art/panels/button_red.svg", "CLOSE",
                  kMachineView.Point(300, 945, kPanelButtonZ - 1), 200, 0.4f, kPaytable + 2,
                  &panel.transform(), [table = Ref<Paytable>(&paytable)] {
                      if (table) table->Hide();
                  });
    panel.SetActive(false);

    paytable.paytableBack = &panel;
    paytable.machine = config;
    paytable.returnText = &figures;
    // Has no parent, so it stays on the deck while the panel is hidden.
    CaptionButton("PaytableShow", "art/panels/button_gold.svg", "PAY TABLE",
                  kMachineView.Point(78, 128), 116, 0.26f, kDeck, nullptr,
                  [table = Ref<Paytable>(&paytable)] {
                      if (table) table->Show();
                  });
}

}  // namespace MachineScene

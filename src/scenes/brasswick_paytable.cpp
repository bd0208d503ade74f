#include <array>

#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/brasswick_parts.h"
#include "slots/paytable.h"

namespace Brasswick {
namespace {
using namespace SceneParts;

// paytable_background.svg: eleven 60 px rows from y 170.
constexpr float kFirstRowTop = 170;
constexpr float kRowHeight = 60;
constexpr float kSymbolPx = 46;

// The symbols each row shows, top row first; null leaves a place empty.
constexpr std::array<std::array<const char*, 3>, 11> kRows = {{
    {"wild_x50", "wild_x50", "wild_x50"},
    {"wild_x3", "wild_x3", "wild_x3"},
    {"seven_blue", "seven_blue", "seven_blue"},
    {"seven_red", "seven_red", "seven_red"},
    {"seven_red", "seven_blue", "seven_red"},
    {"bar3", "bar3", "bar3"},
    {"bar2", "bar2", "bar2"},
    {"bar1", "bar1", "bar1"},
    {"bar1", "bar2", "bar3"},
    {"cherry", nullptr, nullptr},
    {"cherry", "cherry", "cherry"},
}};
constexpr std::array<const char*, 11> kRowNames = {
    "", "", "", "", "ANY 7", "", "", "", "ANY BAR", "ANY CHERRY", "",
};

void BuildRows(Transform& panel) {
    for (size_t k = 0; k < kRows.size(); ++k) {
        const float y = kFirstRowTop + kRowHeight * static_cast<float>(k) + kRowHeight / 2;
        for (size_t c = 0; c < 3; ++c) {
            if (kRows[k][c] == nullptr) continue;
            const std::string art = std::string("art/symbols/") + kRows[k][c] + ".svg";
            SpriteRenderer& symbol = Picture(
                "Symbol", art, kMachineView.Point(100 + 56 * static_cast<float>(c), y, kPanelZ - 1),
                kPaytable + 1, &panel);
            symbol.drawSize = Vector2(Pixels(kSymbolPx), Pixels(kSymbolPx));
        }
        if (kRowNames[k][0] != '\0') {
            TextLabel& name = Label("RowName", kMachineView.Point(310, y, kPanelZ - 1), 0.3f,
                                    FontStyle::Bold, kPaytable + 1, &panel);
            name.text = kRowNames[k];
            name.color = Color::FromHex("#fff2c0");
        }
        TextLabel& value =
            Label("Line" + std::to_string(k + 1), kMachineView.Point(480, y, kPanelZ - 1), 0.5f,
                  FontStyle::Digital, kPaytable + 1, &panel);
        value.color = Color::FromHex("#ffcf4a");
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
    BuildRows(panel.transform());
    TextLabel& figures = Label("ReturnText", kMachineView.Point(300, 868, kPanelZ - 1), 0.27f,
                               FontStyle::Regular, kPaytable + 1, &panel.transform());
    figures.color = Color::FromHex("#fff8e6");
    CaptionButton("PaytableHide", "art/panels/button_red.svg", "CLOSE",
                  kMachineView.Point(300, 945, kPanelButtonZ - 1), 200, 0.4f, kPaytable + 2,
                  &panel.transform(), [table = Ref<Paytable>(&paytable)] {
                      if (table) table->Hide();
                  });
    panel.SetActive(false);

    paytable.paytableBack = &panel;
    paytable.machine = config;
    paytable.returnText = &figures;
    CaptionButton("PaytableShow", "art/panels/button_gold.svg", "PAY TABLE",
                  kMachineView.Point(78, 128), 116, 0.26f, kDeck, nullptr,
                  [table = Ref<Paytable>(&paytable)] {
                      if (table) table->Show();
                  });
}

}  // namespace Brasswick

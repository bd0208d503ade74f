#include "slots/paytable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/render/text_label.h"
#include "profile/user_data.h"
#include "slots/overlay_rules.h"
#include "slots/par_sheet.h"
#include "slots/vegas_slots.h"

namespace {
TextLabel* LabelNamed(const GameObject& root, std::string_view name) {
    for (TextLabel* label : root.GetComponentsInChildren<TextLabel>()) {
        if (label->gameObject().name == name) return label;
    }
    return nullptr;
}
}  // namespace

void Paytable::Awake() {
    if (GameObject* camera = GameObject::Find("SlotCamera")) {
        vegasSlots = camera->GetComponent<VegasSlots>();
    }
}

void Paytable::Start() {
    win.assign(slots::kPaytableWins.begin(), slots::kPaytableWins.end());
    if (paytableBack) paytableBack->SetActive(true);
    SetScore();
    if (paytableBack) paytableBack->SetActive(false);
}

// The line pays follow the bet however it changes, while the screen shows them.
void Paytable::Update() {
    if (paytableBack && paytableBack->activeSelf() && vegasSlots &&
        vegasSlots->LineBet() != linePaysBet_) {
        WriteLinePays();
    }
}

void Paytable::Show() {
    SetScore();
    // Only when shown: a machine of many lines takes a while to work its figures out.
    WriteReturn();
    if (paytableBack) paytableBack->SetActive(true);
}

void Paytable::Hide() {
    if (paytableBack) paytableBack->SetActive(false);
}

void Paytable::SetScore() {
    if (!vegasSlots || !paytableBack) return;
    totalBet = vegasSlots->LineBet();
    for (size_t i = 0; i < win.size(); ++i) {
        if (TextLabel* label = LabelNamed(*paytableBack, "Line" + std::to_string(i + 1))) {
            label->text = NumberText(slots::PaytableValue(win[i], totalBet));
        }
    }
    WriteLinePays();
}

void Paytable::WriteLinePays() {
    if (!vegasSlots || !paytableBack) return;
    linePaysBet_ = vegasSlots->LineBet();
    if (TextLabel* title = LabelNamed(*paytableBack, "LinePaysTitle")) {
        title->text = "LINE PAYS AT LINE BET " + NumberText(linePaysBet_);
    }
    for (size_t i = 0; i < slots::kLinePayRows.size(); ++i) {
        if (TextLabel* label = LabelNamed(*paytableBack, "Pays" + std::to_string(i + 1))) {
            label->text = NumberText(
                slots::LinePay(vegasSlots->pays, slots::kLinePayRows[i].cells, linePaysBet_));
        }
    }
    for (size_t i = 0; i < slots::kWildNotes.size(); ++i) {
        const slots::WildNote& note = slots::kWildNotes[i];
        if (TextLabel* label = LabelNamed(*paytableBack, "WildNote" + std::to_string(i + 1))) {
            label->text = std::string(note.rule) + " (" + std::string(note.example) + " pays " +
                          NumberText(slots::LinePay(vegasSlots->pays, note.cells, linePaysBet_)) +
                          ")";
        }
    }
}

void Paytable::WriteReturn() {
    if (!machine || !returnText || !vegasSlots || !vegasSlots->userData) return;
    // The figures are shares of the bet: the same at every line bet.
    const int lines = vegasSlots->lineCount;
    auto [found, fresh] = returns_.try_emplace(lines);
    if (fresh) {
        const slots::ParSheet sheet = slots::ComputeParSheet(*machine, lines, 0);
        constexpr double kPercent = 100;
        constexpr size_t kLongest = 96;
        std::array<char, kLongest> text{};
        std::snprintf(text.data(), text.size(),
                      "This machine returns %.1f%% of bets · a win every %.1f spins",
                      sheet.baseReturn * kPercent,
                      sheet.hitFrequency > 0 ? 1 / sheet.hitFrequency : 0);
        found->second = text.data();
    }
    returnText->text = found->second;
}

#include "slots/vegas_slots.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "profile/user_data.h"
#include "slots/paytable.h"

namespace {
constexpr float kClickDistance = 100;

bool KeepsItsColour(ButtonInfo::FunctionType type) {
    using Type = ButtonInfo::FunctionType;
    return type == Type::PayTable || type == Type::Settings || type == Type::Lobby;
}

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

void MakeWhite(GameObject& object) {
    auto* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer && !(renderer->color == Color::white())) renderer->color = Color::white();
}
}  // namespace

void VegasSlots::UpdateInput() {
    if (Input::GetMouseButtonDown(0)) {
        mouseButtonDown = true;
        DispatchPress(Input::mousePosition());
    }
    if (Input::GetMouseButtonUp(0)) {
        mouseButtonDown = false;
        ButtonsUp();
    }
    const int touches = Input::touchCount();
    if (touches > 0 && !touching && !mouseButtonDown) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            touching = true;
            DispatchPress(Vector3(touch.position.x, touch.position.y, 0));
        }
    }
    if ((touches == 3 || touches == 4) && touching) {
        touching = false;
        ButtonsUp();
    }
}

void VegasSlots::DispatchPress(Vector3 position) {
    if (!userData) return;
    if (!userData->inBonusGame && !Shown(BonusSpinPanel) && !Shown(QuitPanel)) Click(position);
    if (userData->inBonusGame && picks > 0 && !userData->inExternalBonusGame) {
        ClickBonus(position);
    }
}

void VegasSlots::Click(Vector3 position) {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(position), hit, kClickDistance)) return;
    GameObject* pressed = &hit.collider->gameObject();
    for (ButtonInfo& button : buttonInfo) {
        if (!button.sprite || button.sprite.get() != pressed) continue;
        ShowImage(button.sprite, button.buttonDown);
        if (button.functionType == ButtonInfo::FunctionType::Spin) {
            if (userData && userData->scattersLeft == 0) {
                StartRoutine(Spin(TotalBet()), "Spin");
            }
        } else {
            // Settings and Lobby name no operation of the machine: their press only shows.
            Invoke(ButtonInfo::NameOf(button.functionType), 0);
        }
    }
}

void VegasSlots::ButtonsUp() {
    for (ButtonInfo& button : buttonInfo) ShowImage(button.sprite, button.buttonUp);
}

void VegasSlots::DarkenButtons() {
    for (ButtonInfo& button : buttonInfo) {
        if (button.sprite && !KeepsItsColour(button.functionType)) MakeWhite(*button.sprite);
    }
}

void VegasSlots::LightenButtons() {
    for (ButtonInfo& button : buttonInfo) {
        if (button.sprite) MakeWhite(*button.sprite);
    }
}

bool VegasSlots::ControlsFree() const {
    return !spinning && userData && !userData->inBonusGame && !userData->scatterSpinning;
}

void VegasSlots::IncreaseLines() {
    if (!ControlsFree()) return;
    const int paylines = static_cast<int>(linesInfo.lineInfo.size());
    lineCount = lineCount >= paylines ? 1 : lineCount + 1;
    UpdateText();
    SetVisuals();
}

void VegasSlots::DecreaseLines() {
    if (!ControlsFree()) return;
    const int paylines = static_cast<int>(linesInfo.lineInfo.size());
    lineCount = lineCount <= 1 ? paylines : lineCount - 1;
    UpdateText();
    SetVisuals();
}

void VegasSlots::SetVisuals() {
    displayWinningEffects = false;
    for (int i = 0; i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
        const Ref<GameObject>& parent = linesInfo.lineInfo[i].lineParent;
        if (parent) parent->SetActive(i < lineCount);
    }
}

void VegasSlots::IncreaseBet() {
    if (!ControlsFree()) return;
    const int index = BetIndex();
    userData->currentBet = static_cast<float>(index >= maxBet - 1 ? 0 : index + 1);
    UpdateText();
    if (paytable) paytable->SetScore();
}

void VegasSlots::DecreaseBet() {
    if (!ControlsFree()) return;
    const int index = BetIndex();
    userData->currentBet = static_cast<float>(index <= 0 ? maxBet - 1 : index - 1);
    UpdateText();
}

void VegasSlots::MaxBet() {
    if (!ControlsFree()) return;
    lineCount = static_cast<int>(linesInfo.lineInfo.size());
    userData->currentBet = static_cast<float>(maxBet - 1);
    StartRoutine(Spin(TotalBet()), "Spin");
}

void VegasSlots::UpdateText() {
    for (DisplayInfo& display : displayInfo) {
        if (!display.textObject) continue;
        TextLabel& text = *display.textObject;
        switch (display.functionType) {
            case DisplayInfo::FunctionType::LineCount:
                UpdateLineCount(text);
                break;
            case DisplayInfo::FunctionType::BetAmount:
                UpdateBetAmount(text);
                break;
            case DisplayInfo::FunctionType::TotalBet:
                UpdateTotalBet(text);
                break;
            case DisplayInfo::FunctionType::TotalWin:
                UpdateTotalWin(text);
                break;
        }
    }
}

void VegasSlots::UpdateLineCount(TextLabel& text) {
    text.text = std::to_string(lineCount);
}

void VegasSlots::UpdateBetAmount(TextLabel& text) {
    text.text = NumberText(LineBet());
}

void VegasSlots::UpdateTotalBet(TextLabel& text) {
    text.text = NumberText(TotalBet());
}

// A returned carrier can make the win longer than its box holds.
void VegasSlots::UpdateTotalWin(TextLabel& text) {
    constexpr size_t kWinRoom = 6;
    text.text = totalPayout == 0 ? "" : ShortNumberText(totalPayout, kWinRoom);
}

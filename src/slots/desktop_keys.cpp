#include "slots/desktop_keys.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "slots/vegas_slots.h"

void DesktopKeys::Start() {
    if (Display::isOpen()) Display::SetTitle("Corvantis — Brasswick");
}

void DesktopKeys::Update() {
    if (!machine) return;
    if (Input::GetKeyDown(KeyCode::Space)) {
        auto* camera = machine->GetComponent<Camera>();
        for (const ButtonInfo& button : machine->buttonInfo) {
            if (button.functionType != ButtonInfo::FunctionType::Spin || !button.sprite) continue;
            if (camera) {
                machine->DispatchPress(
                    camera->WorldToScreenPoint(button.sprite->transform().position()));
            }
            break;
        }
    }
    if (Input::GetKeyUp(KeyCode::Space)) machine->ButtonsUp();
}

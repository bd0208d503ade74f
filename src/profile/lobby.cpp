#include "profile/lobby.h"

#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/preference_store.h"
#include "platform/render/display.h"
#include "platform/render/sprite.h"
#include "platform/scene_manager.h"

void Lobby::Start() {
    StartRoutine(CreateProfile(), "CreateProfile");
}

Routine Lobby::CreateProfile() {
    co_await Wait(0.1);
    if (GameObject::Find("UserData(Clone)") == nullptr && userData != nullptr)
        Instantiate(*userData, transform().position(), transform().eulerAngles());
}

void Lobby::OnGUI() {
    Gui::SetSkin(menuSkin);
    const float w = buttonSize.x;
    const float h = buttonSize.y;
    const int screenWidth = static_cast<int>(Display::ViewSize().x);
    if (!slotData.empty()) {
        const float box = 5 * w + 30;
        // Each page moves the row by exactly five machines.
        const float shift = pageNumber * (box - 5);
        Gui::BeginGroup({static_cast<float>(screenWidth / 2) - box / 2, 90, box, h + 10}, "",
                        Gui::skin().GetStyle("Box"));
        const int storedLevel = PlayerPrefs::GetInt("Level");
        const Rect group = Gui::ToScreen({});
        const Vector2 pointer = Gui::PointerPosition() - Vector2{group.x, group.y};
        for (size_t i = 0; i < slotData.size(); ++i) {
            const LevelInfo& machine = slotData[i];
            const Rect button{static_cast<float>(i) * (w + 5) + 5 - shift, 5, w, h};
            const bool placeholder = machine.iconName == kComingSoon;
            if (machine.Icon != nullptr && machine.Icon->valid() &&
                Gui::Button(button, machine.Icon) && storedLevel >= machine.levelToUnlock &&
                !placeholder) {
                SceneManager::LoadScene(machine.sceneName);
            }
            if (storedLevel < machine.levelToUnlock && !placeholder) {
                Gui::DrawTexture(
                    {button.x + lockOffset.x, 5 + lockOffset.y, lockSize.x, lockSize.y},
                    lockTexture);
                if (button.Contains(pointer)) {
                    Gui::Label({button.x, button.y, w, h / 2},
                               "Level " + std::to_string(machine.levelToUnlock));
                }
            }
        }
        Gui::EndGroup();
    }
    if (Gui::Button({75, 90, 40, h + 10}, "<") && pageNumber > 0) pageNumber -= 1;
    if (Gui::Button({static_cast<float>(screenWidth) - 115, 90, 40, h + 10}, ">") &&
        pageNumber < kLastPage)
        pageNumber += 1;
}

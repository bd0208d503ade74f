#include "profile/lobby.h"

#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/preference_store.h"
#include "platform/render/display.h"
#include "platform/render/sprite.h"
#include "platform/scene_manager.h"
#include "profile/lobby_rules.h"
#include "profile/profile_keys.h"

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
    const float h = buttonSize.y;
    const int screenWidth = static_cast<int>(Display::ViewSize().x);
    if (!slotData.empty()) {
        const auto layout = LobbyRules::Arrange(slotData, buttonSize, pageNumber, screenWidth,
                                                PlayerPrefs::GetInt(ProfileKeys::kLevel));
        Gui::BeginGroup(layout.group, "", Gui::skin().GetStyle("Box"));
        const Rect origin = Gui::ToScreen({});
        const Vector2 pointer = Gui::PointerPosition() - Vector2{origin.x, origin.y};
        for (size_t i = 0; i < slotData.size(); ++i) {
            const LevelInfo& machine = slotData[i];
            const auto& button = layout.buttons[i];
            const bool hasIcon = machine.Icon != nullptr && machine.Icon->valid();
            if (hasIcon && Gui::Button(button.rect, machine.Icon) && button.opens)
                SceneManager::LoadScene(machine.sceneName);
            if (!button.locked) continue;
            Gui::DrawTexture({button.rect.x + lockOffset.x, LobbyRules::kGap + lockOffset.y,
                              lockSize.x, lockSize.y},
                             lockTexture);
            if (button.rect.Contains(pointer)) {
                Gui::Label({button.rect.x, button.rect.y, button.rect.width, h / 2},
                           "Level " + std::to_string(machine.levelToUnlock));
            }
        }
        Gui::EndGroup();
    }
    using namespace LobbyRules;
    const float pageButtonHeight = h + kBoxExtraHeight;
    if (Gui::Button({kPreviousX, kTop, kPageButtonWidth, pageButtonHeight}, "<") && pageNumber > 0)
        pageNumber -= 1;
    if (Gui::Button({static_cast<float>(screenWidth) - kNextFromRight, kTop, kPageButtonWidth,
                     pageButtonHeight},
                    ">") &&
        pageNumber < kLastPage)
        pageNumber += 1;
}

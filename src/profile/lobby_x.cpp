#include "profile/lobby_x.h"

#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/ui_image.h"

void LobbyX::Awake() {
    if (GameObject::Find("UserData(Clone)") == nullptr && profileTemplate != nullptr) {
        Instantiate(*profileTemplate, transform().position(), transform().eulerAngles());
    }
}

void LobbyX::Start() {
    if (GameObject::FindWithTag("Player") != nullptr) loading = true;
}

void LobbyX::Update() {
    if (!loading) return;
    if (currentAmount < 100) {
        currentAmount += speed * Time::deltaTime();
    } else {
        LodingScreen();
    }
    if (LoadingBar) LoadingBar->fillAmount = currentAmount / 100;
}

void LobbyX::LodingScreen() {
    SceneManager::LoadScene("Brasswick");
}

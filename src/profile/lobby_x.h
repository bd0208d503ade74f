#pragma once

#include "platform/behaviour.h"
#include "platform/prefab.h"
#include "platform/ref.h"

struct GuiSkin;
class UIImage;

// The loading screen: creates the profile if the run has none yet, fills the progress bar and
// then opens the slot machine.
class LobbyX : public Behaviour {
  public:
    GuiSkin* menuSkin = nullptr;
    const Prefab* profileTemplate = nullptr;
    float currentAmount = 0;
    Ref<UIImage> LoadingBar;
    bool loading = false;
    // Progress per second; the bar takes 100 / speed seconds.
    float speed = 40;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LodingScreen();
};

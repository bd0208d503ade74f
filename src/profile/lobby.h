#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/prefab.h"

struct GuiSkin;
class Sprite;

// One machine of the lobby. An icon named "ComingSoon Logo" is a placeholder: never locked,
// never opening.
struct LevelInfo {
    const Sprite* Icon = nullptr;
    std::string iconName;
    std::string sceneName;
    int levelToUnlock = 1;
};

// The machine lobby, drawn in the GUI pass: a row of machine buttons, five to a page, locked
// until the stored level reaches the machine's.
class Lobby : public Behaviour {
  public:
    GuiSkin* menuSkin = nullptr;
    const Prefab* userData = nullptr;
    std::vector<LevelInfo> slotData;
    Vector2 buttonSize{100.0f, 125.0f};
    const Sprite* lockTexture = nullptr;
    Vector2 lockSize{40.0f, 40.0f};
    Vector2 lockOffset{30.0f, 40.0f};
    float pageNumber = 0;

    void Start() override;
    void OnGUI() override;

    static constexpr const char* kComingSoon = "ComingSoon Logo";
    static constexpr float kLastPage = 4;

  private:
    Routine CreateProfile();
};

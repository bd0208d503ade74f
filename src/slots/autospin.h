#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;
class Overlay;
class Sprite;
class SpriteRenderer;
class TextLabel;
class VegasSlots;

// Autospin: a series of spins at the current lines and bet, each a press of the machine's Spin
// button as the player's own (so each goes through the machine's Spin, with its profile, logs
// and audits unchanged). The Auto button, or the A key, offers the series; while one runs its
// count of spins left shows on the button, and pressing it again stops the series at once (the
// spin under way ends as any spin does). A series also stops by itself before a spin it cannot
// afford, when any panel, screen or offer opens, when a bonus starts and after a big win.
class Autospin : public Behaviour {
  public:
    static constexpr std::array<int, 4> kSeries = {10, 25, 50, 100};
    // Between two spins of a series, in game time, so that a win shows.
    static constexpr float kPause = 0.5f;

    enum class Stop { Pressed, Done, CannotAfford, PanelOpened, BonusStarted, BigWin, Refused };

    Ref<VegasSlots> machine;
    // The Auto button: its picture (idle and while a series runs) and its caption.
    Ref<SpriteRenderer> button;
    const Sprite* idleImage = nullptr;
    const Sprite* runningImage = nullptr;
    Ref<TextLabel> caption;
    // The free bonus's Collect button, which takes the Auto button's place while it shows (no
    // series runs while the free bonus waits).
    Ref<GameObject> givesWayTo;
    // The choice of a series, and the screens over the machine.
    Ref<Overlay> chooser;
    std::vector<Ref<Overlay>> overlays;
    // The series the chooser offers first.
    int lastSeries = kSeries[0];

    // The Auto button and the A key: stops a series, or offers one (and, pressed again while
    // offering, begins the series offered first).
    void Press();
    void Begin(int spins);
    void End(Stop why);
    bool running() const { return spinsLeft_ > 0; }
    int spinsLeft() const { return spinsLeft_; }

    void Update() override;

    static std::string_view Reason(Stop why);

  private:
    bool SomethingOpen() const;
    void PressSpin();
    void ShowCount();

    int spinsLeft_ = 0;
    // The spin under way is the series' own.
    bool ownSpin_ = false;
    float pause_ = 0;
};

#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class PanelSlider;
class PanelToggle;

// The settings panel's controls, on its root beside its overlay: each shows the player's
// setting when the panel opens, and a change is applied and kept at once.
class SettingsPanel : public Behaviour {
  public:
    Ref<PanelSlider> effects;
    Ref<PanelSlider> music;
    Ref<PanelToggle> mute;
    Ref<PanelToggle> quickSpin;
    Ref<PanelToggle> reducedMotion;
    Ref<PanelToggle> fullScreen;

    // Sets the controls from the player's settings and makes them report back.
    void Bind();
    // F11 turns full screen over while the panel is open too.
    void Update() override;

  private:
    void Write();
};

/*
 * Carries the player's settings into the panel's controls and back. Bind fills the controls and
 * connects their reports; each report runs Write, which gathers them all and hands the set to
 * PlayerSettings.
 */
#include "options/settings_panel.h"

#include "options/panel_slider.h"
#include "options/panel_toggle.h"
#include "options/player_settings.h"

void SettingsPanel::Bind() {
    const PlayerSettingsValues& values = PlayerSettings::Get();
    // The auto parameter lets one callback serve sliders (int) and toggles (bool). The reported
    // value goes unused, since Write reads the controls themselves.
    const auto write = [panel = Ref<SettingsPanel>(this)](auto) {
        if (panel) panel->Write();
    };
    for (auto [slider, percent] : {std::pair{effects.get(), values.effectsVolume},
                                   std::pair{music.get(), values.musicVolume}}) {
        if (slider == nullptr) continue;
        slider->SetValue(percent);
        slider->onChange = write;
    }
    for (auto [toggle, on] :
         {std::pair{mute.get(), values.muted}, std::pair{quickSpin.get(), values.quickSpin},
          std::pair{reducedMotion.get(), values.reducedMotion},
          std::pair{fullScreen.get(), values.fullScreen}}) {
        if (toggle == nullptr) continue;
        toggle->SetOn(on);
        toggle->onChange = write;
    }
}

void SettingsPanel::Update() {
    // A toggle left behind here would undo the outside change at the next Write, which copies
    // every control.
    if (fullScreen && fullScreen->on != PlayerSettings::Get().fullScreen)
        fullScreen->SetOn(PlayerSettings::Get().fullScreen);
}

void SettingsPanel::Write() {
    // Starting from the current settings keeps those without a control, such as the window place.
    PlayerSettingsValues values = PlayerSettings::Get();
    if (effects) values.effectsVolume = effects->value;
    if (music) values.musicVolume = music->value;
    if (mute) values.muted = mute->on;
    if (quickSpin) values.quickSpin = quickSpin->on;
    if (reducedMotion) values.reducedMotion = reducedMotion->on;
    if (fullScreen) values.fullScreen = fullScreen->on;
    PlayerSettings::Set(values);
}
